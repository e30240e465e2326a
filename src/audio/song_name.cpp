/*
 * Builds the loaded track's display name from its tags or file name, and stores it for the screen
 * with the time of the announcement.
 */
#include "audio/song_name.h"

#include <cctype>

#include "state/game_state.h"
#include "state/numbers.h"

std::string SongName() {
    auto& g = G();
    std::string title = g.music.GetTitle(), artist = g.music.GetArtist();
    if (!title.empty()) return artist.empty() ? title : artist + " - " + title;
    std::string file = g.music.GetFile();
    size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos) file = file.substr(slash + 1);
    // A file called just ".mp3" is four characters long and keeps its name, so stripping never
    // empties it.
    if (file.size() > 4) {
        std::string ending = file.substr(file.size() - 4);
        for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ending == ".mp3") file.resize(file.size() - 4);
    }
    return file;
}

void AnnounceSong() {
    auto& g = G();
    g.songNoticeText = SongName();
    g.songNoticeTime = TimeOfDay();
}
