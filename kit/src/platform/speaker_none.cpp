// A build without audio: the speaker stays silent, as a machine without one.
#include "platform/speaker.h"

namespace bgi {

namespace {

class SilentSpeaker final : public Speaker {
public:
    void play(int) override {}
};

} // namespace

std::unique_ptr<Speaker> open_speaker()
{
    return std::make_unique<SilentSpeaker>();
}

} // namespace bgi
