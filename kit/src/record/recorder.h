// Recording the picture to a file while the program runs: an animated GIF
// of every change, or the final picture as a PNG or BMP, or with a number
// in the name ("steps/%02d.png") a picture at every pause and the final
// one after them. The GIF's own thread takes the changes at most every
// 20 ms (a GIF's shortest delay). Each pixel may be recorded as a zoom x
// zoom block, for slides.
#pragma once

#include <memory>
#include <string>

#include "draw/canvas.h"

namespace bgi {

class Recorder {
public:
    // path ends in .gif, .png or .bmp, and may hold one %d (or %0Nd, N
    // from 1 to 9) for a picture per pause; %% is a percent sign. Throws
    // std::runtime_error for any other name (another % among them), a GIF
    // too large for the format at that zoom, or a place that cannot be
    // written; nothing is left then.
    Recorder(Canvas& canvas, const std::string& path, int zoom = 1);
    ~Recorder(); // finishes

    // The picture went from clean to changed: the drawing thread, outside
    // the canvas lock; does not block.
    void changed();
    // Blocks until every change marked before the call is in the recording.
    void wait_shown();

    // Stops recording and puts the complete file under its name; a failure
    // is reported on standard error and leaves no file. Any thread; the
    // first call does it, and every call says whether the file is complete.
    bool finish() noexcept;

    // Stops recording and leaves no file: whatever had that name stays.
    // Any thread; once, instead of finish().
    void discard() noexcept;

    const std::string& path() const;

    // Whether it takes a picture at every pause (the gate must find them).
    bool per_pause() const;
    // The drawing thread, at each pause: with a numbered name, the picture
    // as it is now goes into the pause's file.
    void paused(int pause);

    // In the child of a fork: lets go of the file without a write, so that
    // nothing of the parent's recording is written twice when the child
    // exits. The parent finishes it.
    void forget_in_child() noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bgi
