/*
 * Builds short PCM sounds, either mixed from notes or cut out of RIFF/WAVE bytes, and plays them.
 * A name or file that cannot be used gives an empty sound, which Play drops, so the steps chain
 * without checks between them. Play hands a sound to the installed output function on the caller's
 * thread, or else to a thread of the global pool, where AlsaOutput opens the device, writes the
 * frames and waits for their end.
 */
#include "platform/ui/SoundPlayer.h"

#include <QFile>
#include <QMutex>
#include <QThreadPool>
#include <QtEndian>

#include <cmath>
#include <dlfcn.h>
#include <numbers>

namespace orvia {

namespace {

// Guards output(). Play holds it while the installed function runs, so that function must not call
// Play or SetOutput itself: the mutex is not recursive and the thread would wait for itself.
QMutex outputMutex;
std::function<void(const TPcmSound&)>& output()
{
    static std::function<void(const TPcmSound&)> o;
    return o;
}

// A few notes, each a sine with its harmonic dying away, one after another
// (a start of -1 follows the note before) or together.
struct Note {
    double start; // seconds
    double frequency;
    double length;
    double decay; // per second
};

// Works in three passes: give each note its start, add all notes into one buffer of doubles, then
// scale to 16 bit. Mixing in doubles lets notes that sound together add up beyond 1 without
// clipping, as the loudest value is only known at the end.
TPcmSound synthesize(std::initializer_list<Note> notes)
{
    constexpr int rate = 22050;
    double end = 0, at = 0;
    std::vector<Note> placed;
    for (Note n : notes) {
        // Follows the note before it in the list, not the one that ends last. In "chimes" the
        // lengths 0.35, 0.35, 0.35 and 0.6 give starts at 0, 0.35, 0.7 and 1.05 and an end at 1.65
        // seconds.
        if (n.start < 0) n.start = at;
        at = n.start + n.length;
        end = std::max(end, at);
        placed.push_back(n);
    }
    const int frames = int(end * rate) + 1;
    std::vector<double> mix(std::size_t(frames), 0.0);
    for (const Note& n : placed) {
        const int first = int(n.start * rate), count = int(n.length * rate);
        for (int i = 0; i < count && first + i < frames; ++i) {
            const double t = double(i) / rate;
            // Rises from 0 to 1 over 4 ms, about 88 frames at this rate.
            const double attack = std::min(1.0, t / 0.004); // no click at the start
            const double envelope = attack * std::exp(-n.decay * t);
            const double wave = std::sin(2 * std::numbers::pi * n.frequency * t) +
                                0.3 * std::sin(4 * std::numbers::pi * n.frequency * t);
            mix[std::size_t(first + i)] += envelope * wave;
        }
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    TPcmSound sound;
    sound.SampleRate = rate;
    sound.Channels = 1;
    sound.BitsPerSample = 16;
    sound.Samples.resize(qsizetype(frames) * 2);
    auto* out = reinterpret_cast<uchar*>(sound.Samples.data());
    for (int i = 0; i < frames; ++i) {
        // The loudest sample lands at 0.6 of full scale, about 19660 of 32767, so the conversion
        // to qint16 cannot overflow and all sounds peak alike. A silent mix has peak 0 and skips
        // the division.
        const double v = peak > 0 ? mix[std::size_t(i)] / peak * 0.6 : 0;
        qToLittleEndian<qint16>(qint16(std::lround(v * 32767)), out + 2 * i);
    }
    return sound;
}

// The default device through the system's sound library, loaded when first
// needed; its calls and constants are those of its stable interface.
class AlsaOutput {
public:
    static AlsaOutput& instance()
    {
        // Made on first use, and by one thread only even when two pool threads arrive together, so
        // the library is looked up once.
        static AlsaOutput alsa;
        return alsa;
    }
    void play(const TPcmSound& sound) const
    {
        // A null m_open stands for the whole library being unusable; the other pointers are not
        // tested again below.
        if (!m_open) return;
        void* pcm = nullptr;
        if (m_open(&pcm, "default", 0 /* playback */, 0) < 0 || !pcm) return;
        const int format = sound.BitsPerSample == 8 ? 1 /* U8 */ : 2 /* S16_LE */;
        // The 1 lets the library resample, so a rate the device lacks can still be played; 500000
        // is the latency in microseconds, half a second.
        if (m_setParams(pcm, format, 3 /* interleaved */, unsigned(sound.Channels), unsigned(sound.SampleRate), 1, 500000) >= 0) {
            const long frames = long(sound.Samples.size() / sound.FrameBytes());
            const char* data = sound.Samples.constData();
            long done = 0;
            for (int failures = 0; done < frames && failures < 3;) {
                // Counts in frames, not bytes, and may take fewer than offered, hence the offset:
                // after 100 frames of 16-bit stereo the next write starts at byte 400.
                const long written = m_write(pcm, data + done * sound.FrameBytes(), (unsigned long)(frames - done));
                if (written > 0) {
                    // Only progress moves the offset. An error such as an underrun is handed to
                    // m_recover and the same frames are tried again; the third error in one sound
                    // ends it even if recovery worked, so the loop cannot go on for ever.
                    done += written;
                } else if (written == 0 || m_recover(pcm, int(written), 1) < 0 || ++failures >= 3) {
                    break;
                }
            }
            // Waits until the queued frames have been heard; closing at once would cut off the end
            // of the sound.
            m_drain(pcm);
        }
        m_close(pcm);
    }

private:
    AlsaOutput()
    {
        // Loaded at run time rather than linked, so the program also starts on a machine without
        // the library. It is never unloaded, as the pointers below lead into it.
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        m_setParams = reinterpret_cast<SetParams>(dlsym(library, "snd_pcm_set_params"));
        m_write = reinterpret_cast<Write>(dlsym(library, "snd_pcm_writei"));
        m_recover = reinterpret_cast<Recover>(dlsym(library, "snd_pcm_recover"));
        m_drain = reinterpret_cast<Close>(dlsym(library, "snd_pcm_drain"));
        m_close = reinterpret_cast<Close>(dlsym(library, "snd_pcm_close"));
        auto open = reinterpret_cast<Open>(dlsym(library, "snd_pcm_open"));
        // Set last and only when every other call was found, which is what lets play() test this
        // one pointer.
        if (m_setParams && m_write && m_recover && m_drain && m_close) m_open = open;
    }
    using Open = int (*)(void**, const char*, int, int);
    using SetParams = int (*)(void*, int, int, unsigned, unsigned, int, unsigned);
    using Write = long (*)(void*, const void*, unsigned long);
    using Recover = int (*)(void*, int, int);
    using Close = int (*)(void*);
    Open m_open = nullptr;
    SetParams m_setParams = nullptr;
    Write m_write = nullptr;
    Recover m_recover = nullptr;
    Close m_drain = nullptr;
    Close m_close = nullptr;
};

} // namespace

QStringList TSoundPlayer::ProgramSounds()
{
    return {QStringLiteral("Blip"), QStringLiteral("chimes"), QStringLiteral("chord"), QStringLiteral("ding"), QStringLiteral("newalert")};
}

TPcmSound TSoundPlayer::ProgramSound(const QString& name)
{
    // Names match without regard to case or outer blanks; an unknown one falls through to the
    // empty sound.
    const QString n = name.trimmed().toLower();
    if (n == u"blip") return synthesize({{0, 1200, 0.09, 30}});
    if (n == u"chimes") return synthesize({{0, 659.3, 0.35, 6}, {-1, 523.3, 0.35, 6}, {-1, 587.3, 0.35, 6}, {-1, 392.0, 0.6, 4}});
    if (n == u"chord") return synthesize({{0, 523.3, 0.9, 4}, {0, 659.3, 0.9, 4}, {0, 784.0, 0.9, 4}});
    if (n == u"ding") return synthesize({{0, 1318.5, 0.7, 6}});
    if (n == u"newalert") return synthesize({{0, 880, 0.12, 8}, {0.2, 880, 0.12, 8}, {0.4, 1174.7, 0.25, 6}});
    return {};
}

// Walks the chunks after the 12-byte header, skipping unknown ones, and returns at the first
// "data" chunk that follows a usable "fmt " chunk.
TPcmSound TSoundPlayer::ReadWave(const QByteArray& file)
{
    const auto* p = reinterpret_cast<const uchar*>(file.constData());
    const qsizetype size = file.size();
    if (size < 12 || file.left(4) != "RIFF" || file.mid(8, 4) != "WAVE") return {};
    TPcmSound sound;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= size;) {
        const QByteArray id = file.mid(at, 4);
        const quint32 length = qFromLittleEndian<quint32>(p + at + 4);
        const qsizetype body = at + 8;
        // The length comes from the file and may claim more than is there, so it is cut to the
        // bytes left: a claim of 1000 with 300 left gives 300.
        const qsizetype available = std::min<qsizetype>(qsizetype(length), size - body);
        if (id == "fmt " && available >= 16) {
            const quint16 format = qFromLittleEndian<quint16>(p + body);
            sound.Channels = qFromLittleEndian<quint16>(p + body + 2);
            sound.SampleRate = int(qFromLittleEndian<quint32>(p + body + 4));
            sound.BitsPerSample = qFromLittleEndian<quint16>(p + body + 14);
            // Format 1 is plain PCM. These limits also keep FrameBytes() between 1 and 4, so the
            // remainder taken for the data chunk never divides by zero.
            haveFormat = format == 1 && (sound.BitsPerSample == 8 || sound.BitsPerSample == 16) && sound.Channels >= 1 &&
                         sound.Channels <= 2 && sound.SampleRate >= 1000 && sound.SampleRate <= 192000;
        } else if (id == "data" && haveFormat) {
            // A cut-off file keeps its whole frames.
            sound.Samples = file.mid(body, available - available % sound.FrameBytes());
            return sound;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one pad byte, so the next
        // chunk begins 6 bytes after the body.
        at = body + qsizetype(length) + (length & 1);
    }
    return {};
}

TPcmSound TSoundPlayer::ReadWaveFile(const QString& path)
{
    QFile file(path);
    // Reminder sounds are short: a file of more than 16 MB is none.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024) return {};
    return ReadWave(file.readAll());
}

void TSoundPlayer::Play(const TPcmSound& sound)
{
    if (sound.IsEmpty() || sound.FrameBytes() <= 0) return;
    {
        QMutexLocker lock(&outputMutex);
        // Runs on the caller's thread before Play returns, so a listener has the sound by then.
        if (output()) return output()(sound);
    }
    // The lambda keeps its own copy of the sound, since the caller's may be gone before the pool
    // thread runs.
    QThreadPool::globalInstance()->start([sound] { AlsaOutput::instance().play(sound); });
}

void TSoundPlayer::SetOutput(std::function<void(const TPcmSound&)> o)
{
    QMutexLocker lock(&outputMutex);
    output() = std::move(o);
}

} // namespace orvia
