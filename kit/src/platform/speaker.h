// The classic kit's PC speaker: a square wave at the frequency sound(hz)
// asks for, until nosound, through the system's audio. Where there is no
// audio device it stays silent and reports nothing, as a machine without
// a speaker would.
#pragma once

#include <memory>

namespace bgi {

class Speaker {
public:
    virtual ~Speaker() = default;
    // The tone from now on; 0 (or less) is silence.
    virtual void play(int hz) = 0;
};

// Never null: a silent speaker where no audio device opens.
std::unique_ptr<Speaker> open_speaker();

} // namespace bgi
