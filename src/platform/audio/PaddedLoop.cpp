#include "platform/audio/PaddedLoop.hpp"

#include <algorithm>

namespace md {

void PaddedLoop::rewind() {
    seekStart();
    constexpr long long kBlock = 4096;
    floats_.resize(std::max(floats_.size(), size_t(kBlock) * size_t(channels_)));
    for (long long skipped = 0; skipped < pad_;) {
        const long long got = decode(floats_.data(), std::min(kBlock, pad_ - skipped));
        if (got <= 0)
            break;
        skipped += got;
    }
    left_ = loop_;
}

void PaddedLoop::read(int16_t* out, size_t frames) {
    // Floats, converted here: a codec need not scale a float file to 16 bits.
    floats_.resize(std::max(floats_.size(), frames * size_t(channels_)));
    bool rewound = false;
    while (frames > 0) {
        const long long got =
            left_ > 0 ? decode(floats_.data(), std::min(static_cast<long long>(frames), left_)) : 0;
        if (got <= 0) {
            // A file that gives nothing even from its start is damaged: silence.
            if (rewound)
                break;
            rewind();
            rewound = true;
            continue;
        }
        rewound = false;
        left_ -= got;
        for (size_t i = 0; i < size_t(got) * size_t(channels_); ++i)
            *out++ = toSample16(floats_[i]);
        frames -= size_t(got);
    }
    std::fill(out, out + frames * size_t(channels_), int16_t(0));
}

} // namespace md
