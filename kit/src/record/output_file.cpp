// Files that appear under their names only once complete (output_file.h).
#include "record/output_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "platform/platform.h"

namespace bgi {

namespace {


// The longest name one folder entry may have, on every system the kit knows.
constexpr std::size_t name_max = 255;
// Temporary names are "." NAME ".part-" PID "-" N, NAME cut to fit.
const std::string part_mark = ".part-";

std::string reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// The file a name stands for: a symbolic link followed to its end, as the
// shell's > follows it.
std::string followed(std::string path)
{
    const std::string given = path;
    for (int hops = 0; hops < 40; ++hops) {
        const std::string to = platform::link_target(path);
        if (to.empty())
            return path;
        const auto slash = path.rfind('/');
        path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    errno = ELOOP;
    throw std::runtime_error(reason("cannot record to", given));
}

// The process number in a temporary name of this kind, or 0 if it is not one.
int part_owner(const std::string& name)
{
    const auto mark = name.rfind(part_mark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos)
        return 0;
    const std::string rest = name.substr(mark + part_mark.size());
    const auto dash = rest.find('-');
    const auto digits = [](const std::string& t) {
        return !t.empty() && t.size() < 10 &&
               std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return 0;
    return std::stoi(rest.substr(0, dash));
}

// Removes what recordings of processes that are gone left behind (killed
// before they could clean up). A running one's file stays: its process is
// alive here, or it holds the file's mark of use, as one does in another
// process-number space or on another machine, where the number says nothing.
void remove_stale_parts(const std::string& folder)
{
    const bool ends_in_separator = !folder.empty() && std::strchr(platform::separators, folder.back());
    const std::string prefix = ends_in_separator ? folder : folder + platform::separators[0];
    for (const std::string& name : platform::folder_names(folder)) {
        const int owner = part_owner(name);
        const std::string path = prefix + name;
        if (owner > 0 && owner != platform::process_id() && !platform::process_alive(owner) &&
            !platform::in_use(path))
            platform::remove_file(path);
    }
}

// Writes the whole of file from into to, as the shell's > writes: the same
// file, its owner and mode kept, at the new length. Its room on the disk is
// reserved before a byte of it is written over, so that a full disk leaves
// it as it was. A file gone meanwhile is made anew, as > would make it.
bool write_into(const std::string& from, const std::string& to)
{
    std::FILE* in = platform::open_to_read(from);
    unsigned long long size = 0;
    if (!in || !platform::file_length(in, size)) {
        const int e = errno;
        if (in)
            std::fclose(in);
        errno = e;
        return false;
    }
    std::FILE* out = platform::open_to_overwrite(to, size);
    const bool made = !out && errno == ENOENT && (out = platform::create_new_file(to)) != nullptr;
    bool ok = out != nullptr;
    char buffer[1 << 16];
    for (std::size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = std::fwrite(buffer, 1, n, out) == n;
    ok = ok && !std::ferror(in) && std::fflush(out) == 0;
    // An older file longer than this one ends where this one does.
    ok = ok && platform::cut_file(out, size);
    ok = ok && platform::sync_file(out);
    const int saved = errno;
    if (out && std::fclose(out) != 0)
        ok = false;
    std::fclose(in);
    if (!ok && made)
        platform::remove_file(to);
    if (!ok)
        errno = saved ? saved : EIO;
    return ok;
}

} // namespace

OutputFile::OutputFile(std::string path, SweptFolders* swept) : path_(std::move(path))
{
    // Resolved now: the program may change its folder before the end.
    path_ = followed(platform::absolute_path(path_));
    const platform::Kind kind = platform::kind_of(path_);
    if (kind == platform::Kind::folder)
        throw std::runtime_error("cannot record to " + path_ + ": it is a folder");
    if (kind == platform::Kind::other) // as the shell's > would write into it, but a recording never replaces one
        throw std::runtime_error("cannot record to " + path_ + ": it is not a plain file (a pipe, device or socket)");
    if (kind == platform::Kind::regular && !platform::may_write(path_))
        throw std::runtime_error(reason("cannot record to", path_));
    const auto slash = path_.find_last_of(platform::separators);
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    if (const std::string problem = platform::name_problem(folder, base); !problem.empty())
        throw std::runtime_error("cannot record to " + path_ + ": " + problem);
    // A file the folder will not let be replaced is written into at the end.
    in_place_ = kind == platform::Kind::regular && !platform::may_replace(path_);
    std::string place = folder == "." ? std::string() : folder;
    if (in_place_) // resolved now too: TMPDIR may be relative
        place = platform::absolute_path(platform::temp_folder());
    if (!swept || swept->insert(place).second)
        remove_stale_parts(place.empty() ? "." : place);
    // A dot-file beside the target, so that the rename stays within one file
    // system; in the temporary folder for a file written in place.
    for (int n = 0; !file_; ++n) {
        const std::string suffix = part_mark + std::to_string(platform::process_id()) + "-" + std::to_string(n);
        temp_ = place + "." + base.substr(0, name_max - 1 - suffix.size()) + suffix;
        file_ = platform::create_new_file(temp_);
        if (!file_ && errno != EEXIST) {
            temp_.clear();
            throw std::runtime_error(reason("cannot write in the folder of", path_));
        }
    }
    platform::mark_in_use(file_);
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
    std::string why;
    if (std::fflush(f) != 0 || !platform::sync_file(f))
        why = reason("cannot finish", path_);
    // Looked at again just before it is put under the name: a pipe, a
    // device or a socket made there while the program ran is not replaced.
    const platform::Kind kind = platform::kind_of(path_);
    if (why.empty() && kind == platform::Kind::other)
        why = "cannot finish " + path_ +
              ": it has become something other than a plain file (a pipe, device or socket), and is left as it is";
    if (why.empty() && !in_place_ && kind == platform::Kind::regular)
        platform::take_mode_and_owner(f, path_);
    if (std::fclose(f) != 0 && why.empty())
        why = reason("cannot finish", path_);
    if (why.empty() && !(in_place_ ? write_into(temp_, path_) : platform::replace_file(temp_, path_)))
        why = reason("cannot finish", path_);
    if (!why.empty() || in_place_)
        platform::remove_file(temp_);
    temp_.clear();
    if (!why.empty())
        throw std::runtime_error(why);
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

void OutputFile::forget() noexcept
{
    if (file_)
        platform::drop_buffer(file_);
    file_ = nullptr;
    temp_.clear();
}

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
