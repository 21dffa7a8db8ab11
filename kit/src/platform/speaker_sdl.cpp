// The speaker over SDL's audio: a device opened at the first tone, paused
// while silent, its callback making the square wave from a running phase.
#include "platform/speaker.h"

#include <atomic>

#include <dlfcn.h>

#include "platform/sdl_library.h"

namespace bgi {

namespace {

// ALSA writes its complaints to standard error (no sound card, no default
// device) while SDL looks for a device; a missing speaker is silence, not
// an error. SDL loads the same libasound, so a handler set here holds for
// it; the library stays loaded for the process.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa_messages()
{
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto* set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&quiet_alsa);
}

class SdlSpeaker final : public Speaker {
public:
    SdlSpeaker()
    {
        silence_alsa_messages();
        if (sdl::start(SDL_INIT_AUDIO) != 0)
            return;
        started_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &SdlSpeaker::fill;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        rate_ = have.freq > 0 ? have.freq : want.freq;
    }

    ~SdlSpeaker() override
    {
        if (device_)
            SDL_CloseAudioDevice(device_);
        if (started_)
            sdl::stop(SDL_INIT_AUDIO);
    }

    void play(int hz) override
    {
        if (!device_)
            return;
        // Above half the sample rate a square wave is no tone at all.
        hz_.store(hz > 0 ? std::min(hz, rate_ / 2) : 0);
        SDL_PauseAudioDevice(device_, hz > 0 ? 0 : 1);
    }

private:
    static void fill(void* self, Uint8* stream, int bytes)
    {
        auto& s = *static_cast<SdlSpeaker*>(self);
        auto* out = reinterpret_cast<Sint16*>(stream);
        const double step = double(s.hz_.load()) / s.rate_;
        for (int i = 0; i < bytes / 2; ++i) {
            out[i] = static_cast<Sint16>(step > 0 ? (s.phase_ < 0.5 ? 8000 : -8000) : 0);
            s.phase_ += step;
            if (s.phase_ >= 1)
                s.phase_ -= 1;
        }
    }

    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::atomic<int> hz_{0};
    double phase_ = 0; // the audio thread's only
};

} // namespace

std::unique_ptr<Speaker> open_speaker()
{
    return std::make_unique<SdlSpeaker>();
}

} // namespace bgi
