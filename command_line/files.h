#pragma once

// The files and streams the table program reads and writes, in each
// platform's own terms: names as the command line gives them (UTF-16 on
// Windows), bytes passed through untranslated, and Chinese that shows in a
// Windows console window.

#include "table/damage_table.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// A file read as bytes, or standard input.
class InputFile final : public damage_table::Source {
public:
    InputFile();  // standard input
    explicit InputFile(const std::filesystem::path &path);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    bool opened() const { return file_ != nullptr; }
    bool failed() const { return file_ && std::ferror(file_); }
    std::size_t read(char *buffer, std::size_t size) override;

private:
    std::FILE *file_;
    bool owned_;
};

// Where the table goes: standard output, or a file that appears whole or not
// at all (written under a temporary name beside it, then renamed over it).
class OutputFile final : public damage_table::Sink {
public:
    OutputFile();  // standard output
    explicit OutputFile(const std::filesystem::path &path);
    ~OutputFile();  // an output not committed is removed
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool opened() const { return file_ != nullptr; }
    void write(std::string_view bytes) override;
    // Flushes and puts the file in place; false where any write failed.
    bool commit();

private:
    std::FILE *file_ = nullptr;
    std::filesystem::path path_, temporary_;
    bool failed_ = false;
};

// A message for the user on standard error (or the console), UTF-8.
void tell(std::string_view text);
// The same on standard output: the help and the version.
void say(std::string_view text);

// A path as the messages name it, UTF-8.
std::string displayName(const std::filesystem::path &path);
