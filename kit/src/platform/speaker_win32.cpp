// The speaker over the Windows wave-out API: each tone one buffer of whole
// periods, played in a loop until the next tone or silence.
#include "platform/speaker.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bgi {

namespace {

class WaveSpeaker final : public Speaker {
public:
    WaveSpeaker()
    {
        WAVEFORMATEX f{};
        f.wFormatTag = WAVE_FORMAT_PCM;
        f.nChannels = 1;
        f.nSamplesPerSec = rate;
        f.wBitsPerSample = 16;
        f.nBlockAlign = 2;
        f.nAvgBytesPerSec = rate * 2;
        if (waveOutOpen(&out_, WAVE_MAPPER, &f, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
            out_ = nullptr;
    }

    ~WaveSpeaker() override
    {
        if (!out_)
            return;
        silence();
        waveOutClose(out_);
    }

    void play(int hz) override
    {
        if (!out_)
            return;
        silence();
        hz = std::min(hz, int(rate / 2));
        if (hz <= 0)
            return;
        // About a quarter of a second of whole periods, so that the loop
        // joins without a click.
        const double periods = std::max(1.0, std::round(hz * 0.25));
        samples_.resize(static_cast<std::size_t>(std::lround(periods * rate / hz)));
        for (std::size_t i = 0; i < samples_.size(); ++i)
            samples_[i] = static_cast<short>((i * 2 * static_cast<std::size_t>(hz) / rate) % 2 ? -8000 : 8000);
        header_ = {};
        header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
        header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(short));
        header_.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        header_.dwLoops = 0xFFFFFFFF;
        if (waveOutPrepareHeader(out_, &header_, sizeof header_) == MMSYSERR_NOERROR) {
            prepared_ = true;
            waveOutWrite(out_, &header_, sizeof header_);
        }
    }

private:
    static constexpr DWORD rate = 44100;

    void silence()
    {
        waveOutReset(out_);
        if (prepared_)
            waveOutUnprepareHeader(out_, &header_, sizeof header_);
        prepared_ = false;
    }

    HWAVEOUT out_ = nullptr;
    WAVEHDR header_{};
    bool prepared_ = false;
    std::vector<short> samples_;
};

} // namespace

std::unique_ptr<Speaker> open_speaker()
{
    return std::make_unique<WaveSpeaker>();
}

} // namespace bgi
