/*
 * Writes a recording to a temporary file beside its target and puts it in the target's place only
 * once it is complete. The constructor opens the temporary file, the sink appends to it, and
 * commit renames it; destruction without a commit deletes it, leaving the old target alone. A
 * separate function claims an unused name for a picture.
 */
#include "output_file.h"

#include <cerrno>
#include <filesystem>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform.h"

namespace bgi {

namespace {

// Reads errno, so call it before anything else can overwrite the failure's code.
std::string reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    // Resolved now: the program may change its folder before the end.
    std::error_code ec;
    if (const auto absolute = std::filesystem::absolute(path_, ec); !ec)
        path_ = absolute.generic_string();
    if (std::filesystem::is_directory(path_, ec))
        throw std::runtime_error("cannot record to " + path_ + ": it is a folder");
    const auto slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // A dot-file beside the target, so the rename stays within one file system.
    const std::string stem = (folder == "." ? std::string() : folder) + "." + base + ".part-" +
                             std::to_string(platform::process_id());
    // For /tmp/a.gif in process 42 the first try is /tmp/.a.gif.part-42-0; a name already in use
    // moves on to -1.
    for (int n = 0; !file_; ++n) {
        temp_ = stem + "-" + std::to_string(n);
        file_ = platform::create_new_file(temp_);
        if (!file_ && errno != EEXIST) {
            temp_.clear();
            throw std::runtime_error(reason("cannot write in the folder of", path_));
        }
    }
}

OutputFile::~OutputFile()
{
    discard();
}

// The sink holds a pointer to this object, so it must not outlive it. After commit or discard it
// throws.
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
    // Given up first, so that a second commit throws and discard cannot close the file twice.
    file_ = nullptr;
    if (!f)
        throw std::runtime_error("already closed: " + path_);
    // The data is flushed and synced before the rename, so the target is not replaced by a file
    // still waiting to be written. The file is closed even when that fails.
    const bool written = std::fflush(f) == 0 && platform::sync_file(f);
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || !platform::replace_file(temp_, path_)) {
        const std::string why = reason("cannot finish", path_);
        platform::remove_file(temp_);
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
        platform::remove_file(temp_);
    temp_.clear();
}

// Leaves an empty file behind to reserve the name. Further pictures within the same second get -2,
// -3 and so on before the ending.
std::string new_picture_name(const std::string& ending)
{
    const std::tm local = platform::local_time(std::time(nullptr));
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
        std::string name = "bgi-";
        name.append(stamp);
        if (n > 1)
            name.append("-").append(std::to_string(n));
        name.append(ending);
        if (std::FILE* f = platform::create_new_file(name)) {
            std::fclose(f);
            return name;
        }
        if (errno != EEXIST)
            throw std::runtime_error(reason("cannot create", name));
    }
}

} // namespace bgi
