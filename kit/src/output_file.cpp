#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace bgi {

namespace {

std::string reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    const auto slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // A dot-file beside the target, so the rename stays within one file
    // system; created like any new file, so the umask gives its mode.
    const std::string stem =
        (folder == "." ? std::string() : folder) + "." + base + ".part-" + std::to_string(getpid());
    std::string name;
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        name = stem + "-" + std::to_string(n);
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw std::runtime_error(reason("cannot write in the folder of", path_));
    }
    temp_ = name;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        close(fd);
        unlink(temp_.c_str());
        throw std::runtime_error(reason("cannot write", temp_));
    }
}

OutputFile::~OutputFile()
{
    discard();
}

Sink OutputFile::sink()
{
    return [this](const std::uint8_t* data, std::size_t size) {
        if (!file_ || std::fwrite(data, 1, size, file_) != size)
            throw std::runtime_error(reason("cannot write", temp_));
    };
}

void OutputFile::commit()
{
    std::FILE* f = file_;
    file_ = nullptr;
    if (!f)
        throw std::runtime_error("already closed: " + path_);
    const bool written = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp_.c_str(), path_.c_str()) != 0) {
        const std::string why = reason("cannot finish", path_);
        unlink(temp_.c_str());
        temp_.clear();
        throw std::runtime_error(why);
    }
    temp_.clear();
}

void OutputFile::discard() noexcept
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty())
        unlink(temp_.c_str());
    temp_.clear();
}

std::string new_picture_name()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
        std::string name = "bgi-";
        name.append(stamp);
        if (n > 1)
            name.append("-").append(std::to_string(n));
        name.append(".png");
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            return name;
        }
        if (errno != EEXIST)
            throw std::runtime_error(reason("cannot create", name));
    }
}

} // namespace bgi
