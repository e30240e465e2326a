/*
 * Renders a track to a temporary WAV, runs the encoder on it as a child process and waits for it.
 * The MP3 takes its final name only after a successful exit, so a failed run leaves no
 * half-written track under that name.
 */
#include "music_encoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "files.h"

extern char** environ;

namespace forge {

namespace fs = std::filesystem;

void EncodeMusic(const MusicRecipe& track, const fs::path& dataFolder, const std::string& lame) {
    const int rate = 44100;
    std::vector<float> samples = track.make(rate);
    fs::path mp3 = dataFolder / track.file;
    fs::path wav = mp3;
    wav += ".wav.part";
    fs::path part = mp3;
    part += ".part";
    WriteFileAtomically(wav, EncodeWav(samples, rate, 2));

    std::vector<std::string> args = {lame, "--quiet", "-q", "2", "-b", "160", "--noreplaygain",
                                     "--tt", track.title, "--ta", "Quillmarsh", "--tl", "Frostrike",
                                     wav.string(), part.string()};
    // These pointers look into the strings of args, which must stay unchanged until the spawn. No
    // shell is involved, so titles with spaces need no quoting.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        fs::remove(wav);
        throw std::runtime_error("cannot run the MP3 encoder \"" + lame + "\" (" + std::strerror(rc) +
                                 "): install the Debian package lame");
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    fs::remove(wav);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(part);
        throw std::runtime_error("lame failed to encode " + track.file);
    }
    fs::rename(part, mp3);
}

}  // namespace forge
