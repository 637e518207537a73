/*
 * Builds the sound tests' material: Ogg files made by running sox and read back, and Ogg copies
 * with the last page's granule rewritten, with a run of pages repeated, or with the whole stream
 * chained under new serials, each changed page's checksum recomputed. It also reads 16-bit WAV
 * files and measures where and how loud their sound is, polls a condition until a timeout, and
 * starts and stops the engine's sound thread around the global sound system. The Ogg helpers walk
 * pages by their header: 27 bytes, a segment count at byte 26, then a lacing table whose values
 * sum to the body size.
 */
#include "support/ZT_SOUND.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZS_THREAD.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"

// openal-soft's mixer thread syncs with its callers through atomics that ThreadSanitizer does
// not see in the uninstrumented library; only races inside it are set aside.
extern "C" const char* __tsan_default_suppressions()
{
    // Races reported inside libopenal.so are suppressed; races in instrumented code are still
    // reported.
    return "race:libopenal.so\n";
}

namespace ZT_TEST
{
std::vector<unsigned char> fMakeOgg(const std::string& effects, int channels, int rate, int quality)
{
    // The name comes from the hash of the effects and the other parameters, so different requests
    // write different files in the working directory and a repeated request writes the same file
    // again.
    std::string name = "made_" + std::to_string(std::hash<std::string>()(effects)) + "_" + std::to_string(channels) + "_" +
                       std::to_string(rate) + "_" + std::to_string(quality) + ".ogg";
    std::string command = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -C " +
                          std::to_string(quality) + " " + name + " " + effects;
    // A nonzero exit status from sox yields an empty vector.
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream file(name, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

namespace
{
// The CRC-32 that Ogg pages use: polynomial 0x04c11db7, initial value 0, most significant bit
// first, no reflection and no final xor.
std::uint32_t fOggCrc(const unsigned char* data, std::size_t size)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}
}

std::vector<unsigned char> fWithClaimedLength(std::vector<unsigned char> ogg, std::int64_t granule)
{
    // The last "OggS" capture pattern with a full header after it is taken as the final page; a
    // buffer without one comes back unchanged.
    std::size_t page = std::string::npos;
    for (std::size_t i = 0; i + 27 <= ogg.size(); ++i)
        if (std::memcmp(&ogg[i], "OggS", 4) == 0)
            page = i;
    if (page == std::string::npos)
        return ogg;
    // The granule position is bytes 6 to 13 of the header, little-endian; a negative value is
    // written as its two's-complement bits.
    std::uint64_t value = static_cast<std::uint64_t>(granule);
    for (int i = 0; i < 8; ++i)
        ogg[page + 6 + i] = static_cast<unsigned char>(value >> (8 * i));
    std::size_t segments = ogg[page + 26];
    std::size_t size = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i)
        size += ogg[page + 27 + i];
    // The checksum field must be zero while the CRC runs over header and body. Example: three
    // segments of 255, 255 and 10 make a page of 27 + 3 + 520 = 550 bytes.
    std::memset(&ogg[page + 22], 0, 4);
    std::uint32_t crc = fOggCrc(&ogg[page], size);
    for (int i = 0; i < 4; ++i)
        ogg[page + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    return ogg;
}

namespace
{
struct ZS_PAGE
{
    std::size_t at = 0;
    std::size_t size = 0;
};

std::vector<ZS_PAGE> fPages(const std::vector<unsigned char>& ogg)
{
    std::vector<ZS_PAGE> pages;
    // Pages are taken back to back from offset 0; the walk stops at the first place that is not a
    // capture pattern or at a page that would run past the end, so a cut tail just ends the list.
    for (std::size_t at = 0; at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0;)
    {
        std::size_t size = 27 + ogg[at + 26];
        for (std::size_t i = 0; i < ogg[at + 26]; ++i)
            size += ogg[at + 27 + i];
        if (at + size > ogg.size())
            break;
        pages.push_back({at, size});
        at += size;
    }
    return pages;
}

std::int64_t fGranule(const unsigned char* page)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(page[6 + i]) << (8 * i);
    return static_cast<std::int64_t>(value);
}

// The page appended with its granule, serial and sequence number replaced, its checksum mended.
void fAppendPage(std::vector<unsigned char>& out, const unsigned char* page, std::size_t size, std::int64_t granule,
                 std::uint32_t serial, std::uint32_t sequence)
{
    const std::size_t at = out.size();
    out.insert(out.end(), page, page + size);
    for (int i = 0; i < 8; ++i)
        out[at + 6 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(granule) >> (8 * i));
    for (int i = 0; i < 4; ++i)
    {
        out[at + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
        out[at + 18 + i] = static_cast<unsigned char>(sequence >> (8 * i));
    }
    std::memset(&out[at + 22], 0, 4);
    const std::uint32_t crc = fOggCrc(&out[at], size);
    for (int i = 0; i < 4; ++i)
        out[at + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

std::uint32_t fSerial(const unsigned char* page)
{
    return static_cast<std::uint32_t>(page[14] | page[15] << 8 | page[16] << 16) | static_cast<std::uint32_t>(page[17]) << 24;
}
}

std::vector<unsigned char> fRepeated(const std::vector<unsigned char>& ogg, int times)
{
    const std::vector<ZS_PAGE> pages = fPages(ogg);
    // The repeated run: from the first audio page that starts a packet to the page before the
    // last, ending on a packet's end, so that the copies join packet to packet.
    std::size_t first = 0;
    // Header pages (granule 0 or less) are skipped, and so are pages with header-type bit 0 set,
    // which continue a packet from the page before.
    while (first < pages.size() && (fGranule(&ogg[pages[first].at]) <= 0 || (ogg[pages[first].at + 5] & 1)))
        ++first;
    ++first; // the first audio page's own granule is where the run's time begins
    // The final page is left out of the run and appended once after the copies, with its granule
    // moved on by (times - 1) * span.
    const std::size_t last = pages.size() - 2;
    if (pages.size() < 2 || first > last || times < 1)
        return ogg;
    // Example: if the first audio page ends at granule 1024 and the page before the last ends at
    // 2645024, span is 2644000, and copy k adds k * span to each granule, so time keeps rising
    // across copies.
    const std::int64_t begin = fGranule(&ogg[pages[first - 1].at]);
    const std::int64_t span = fGranule(&ogg[pages[last].at]) - begin;
    // Every page gets the first page's serial and a sequence number counting up from 0, so the
    // result reads as one logical stream.
    const std::uint32_t serial = fSerial(&ogg[0]);
    std::vector<unsigned char> out;
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < first; ++i)
        fAppendPage(out, &ogg[pages[i].at], pages[i].size, fGranule(&ogg[pages[i].at]), serial, sequence++);
    for (int k = 0; k < times; ++k)
        for (std::size_t i = first; i <= last; ++i)
            fAppendPage(out, &ogg[pages[i].at], pages[i].size, fGranule(&ogg[pages[i].at]) + k * span, serial,
                        sequence++);
    const ZS_PAGE& end = pages.back();
    fAppendPage(out, &ogg[end.at], end.size, fGranule(&ogg[end.at]) + (times - 1) * span, serial, sequence++);
    return out;
}

std::vector<unsigned char> fChained(const std::vector<unsigned char>& ogg, int links)
{
    const std::vector<ZS_PAGE> pages = fPages(ogg);
    std::vector<unsigned char> out;
    // Each link is a full copy of the input's pages with serial 0x5000 plus the link index and its
    // sequence restarting at 0; granules are kept, so each link's time starts over at the original
    // values.
    for (int link = 0; link < links; ++link)
    {
        std::uint32_t sequence = 0;
        for (const ZS_PAGE& page : pages)
            fAppendPage(out, &ogg[page.at], page.size, fGranule(&ogg[page.at]), 0x5000u + static_cast<std::uint32_t>(link),
                        sequence++);
    }
    return out;
}

bool fReadWav(const std::string& path, ZS_WAV& wav)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Chunks are walked from offset 12, each padded to an even size. The fmt chunk gives channels
    // at +10, rate at +12 and bits at +22. Samples are appended to wav, not replacing what it
    // holds, and success needs 16 bits with nonzero channels and rate.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        std::size_t size = u32(at + 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size())
        {
            wav.channels = static_cast<int>(u16(at + 10));
            wav.rate = static_cast<int>(u32(at + 12));
            bits = static_cast<int>(u16(at + 22));
        }
        else if (std::memcmp(&bytes[at], "data", 4) == 0)
        {
            // A file whose device was not closed still says 0 here: take what is there.
            std::size_t end = size && at + 8 + size <= bytes.size() ? at + 8 + size : bytes.size();
            // Samples are read as interleaved little-endian 16-bit values; a trailing odd byte is
            // dropped.
            for (std::size_t i = at + 8; i + 1 < end; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(u16(i)));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return bits == 16 && wav.channels > 0 && wav.rate > 0;
}

ZS_HEARD fMeasure(const ZS_WAV& wav, int threshold)
{
    ZS_HEARD heard;
    // Only the first channel of each frame is measured. The first and last frames above the
    // threshold bound the span; with none, a default ZS_HEARD is returned.
    std::size_t frames = wav.channels ? wav.samples.size() / static_cast<std::size_t>(wav.channels) : 0;
    auto at = [&](std::size_t frame) { return std::abs(static_cast<int>(wav.samples[frame * static_cast<std::size_t>(wav.channels)])); };
    std::size_t first = frames, last = 0;
    for (std::size_t i = 0; i < frames; ++i)
        if (at(i) > threshold)
        {
            if (first == frames)
                first = i;
            last = i;
        }
    if (first == frames)
        return heard;
    double sum = 0.0;
    std::size_t gap = 0, longest = 0;
    for (std::size_t i = first; i <= last; ++i)
    {
        int value = at(i);
        sum += static_cast<double>(value) * value;
        heard.peak = std::max(heard.peak, value / 32768.0);
        gap = value > threshold ? 0 : gap + 1;
        longest = std::max(longest, gap);
    }
    // Example: at 44100 Hz with loud frames from 4410 to 8819, start is 0.1 s and length 0.1 s;
    // gap counts consecutive quiet frames inside that span.
    heard.start = static_cast<double>(first) / wav.rate;
    heard.length = static_cast<double>(last + 1 - first) / wav.rate;
    heard.rms = std::sqrt(sum / static_cast<double>(last + 1 - first)) / 32768.0;
    heard.longestGap = static_cast<double>(longest) / wav.rate;
    return heard;
}

bool fWaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Polls every 2 ms; once past the deadline it checks one last time, so a condition met at the
    // end still counts.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

ZT_SOUND_THREAD::ZT_SOUND_THREAD()
{
    // The game's sound-system pointer is set before the thread starts running fSoundThreadMain,
    // and the thread is then registered so the system can wake it.
    ZOR::zcGAME_SOUND_SYSTEM = ZOR::zcSOUND_SYSTEM;
    thread = ZOR::fStartThread(ZOR::fSoundThreadMain, nullptr);
    // As the game's loop does: a sound that needs a pass soon wakes the thread.
    if (ZOR::zcSOUND_SYSTEM)
        ZOR::zcSOUND_SYSTEM->fSetThread(thread);
}

ZT_SOUND_THREAD::~ZT_SOUND_THREAD()
{
    fStop();
}

void ZT_SOUND_THREAD::fStop()
{
    // Undoes the constructor in reverse: the system lets go of the thread before it is released,
    // then both pointers are cleared.
    if (ZOR::zcSOUND_SYSTEM)
        ZOR::zcSOUND_SYSTEM->fSetThread(nullptr);
    ZOR::fReleaseThread(thread);
    thread = nullptr;
    ZOR::zcGAME_SOUND_SYSTEM = nullptr;
}
}
