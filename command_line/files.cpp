/*
 * Moves the command line's bytes in and out: put writes to standard output or error, InputFile
 * reads standard input or a file, and OutputFile writes standard output or a file. On Windows,
 * text going to a console is written as UTF-16, and the standard streams are set to binary. A
 * named output is written to a temporary file in the target's folder; commit flushes, syncs,
 * closes and renames it over the target. Until commit succeeds, the destructor deletes the
 * temporary file, so the target is either left alone or replaced whole.
 */
#include "command_line/files.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Text for a console window goes as UTF-16, which shows whatever the
// console's code page; a pipe or a file gets the UTF-8 bytes.
bool writeConsole(std::FILE *stream, std::string_view text)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails on a pipe or a file, and returning false sends put to fwrite instead.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

std::FILE *binary(std::FILE *stream)
{
    // Binary mode stops the C runtime from translating line ends, so bytes pass through unchanged.
    _setmode(_fileno(stream), _O_BINARY);
    return stream;
}
#else
bool writeConsole(std::FILE *, std::string_view) { return false; }
std::FILE *binary(std::FILE *stream) { return stream; }
#endif

void put(std::FILE *stream, std::string_view text)
{
    // Flushing first puts text buffered earlier in the stream ahead of text written straight to
    // the console.
    std::fflush(stream);
    if (!writeConsole(stream, text))
        std::fwrite(text.data(), 1, text.size(), binary(stream));
    std::fflush(stream);
}

std::FILE *openFile(const std::filesystem::path &path, bool write)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

// A new file beside `path` that no one else has, with the name it got.
std::FILE *createTemporary(const std::filesystem::path &path, std::filesystem::path &name)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
#ifdef _WIN32
    wchar_t made[MAX_PATH];
    if (!GetTempFileNameW(folder.c_str(), L"tbl", 0, made))
        return nullptr;
    name = made;
    return openFile(name, true);
#else
    // The hidden name sits in the target's folder, so the final rename stays within one file
    // system. mkstemp fills in the Xs and creates the file.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    // mkstemp makes it private; the table gets the modes a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    name = pattern;
    return fdopen(fd, "wb");
#endif
}

bool replace(const std::filesystem::path &from, const std::filesystem::path &to)
{
#ifdef _WIN32
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

InputFile::InputFile() : file_(binary(stdin)), owned_(false) {}

InputFile::InputFile(const std::filesystem::path &path) : file_(openFile(path, false)), owned_(true) {}

InputFile::~InputFile()
{
    if (owned_ && file_)
        std::fclose(file_);
}

std::size_t InputFile::read(char *buffer, std::size_t size) { return std::fread(buffer, 1, size, file_); }

OutputFile::OutputFile() : file_(binary(stdout)) {}

OutputFile::OutputFile(const std::filesystem::path &path) : path_(path) { file_ = createTemporary(path, temporary_); }

OutputFile::~OutputFile()
{
    // A temporary name that is still held means commit has not succeeded, so the partial file is
    // closed and removed.
    if (!temporary_.empty()) {
        if (file_)
            std::fclose(file_);
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void OutputFile::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
}

bool OutputFile::commit()
{
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    if (temporary_.empty())
        return ok;
#ifndef _WIN32
    // The data reaches the disk before the rename, so the target never names a file whose contents
    // are unwritten.
    ok = ok && fsync(fileno(file_)) == 0;
#endif
    // fclose comes first in the expression so the file is closed even after a failure. file_ is
    // cleared so the destructor does not close it again.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok && replace(temporary_, path_))
        temporary_.clear();
    else
        ok = false;
    return ok;
}

void tell(std::string_view text) { put(stderr, text); }

void say(std::string_view text) { put(stdout, text); }

std::string displayName(const std::filesystem::path &path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}
