// The reminder sounds: .wav files read into their samples (what is no sound
// plays nothing), the program's own sounds, and a play handed to the output
// without holding up the caller.

#include "platform/ui/SoundPlayer.h"

#include <QTemporaryDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace orvia::testing {
namespace {

// The cast keeps the low 16 bits. The two bytes are written low byte first whatever the byte order
// of the machine, as RIFF demands.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

// A RIFF/WAVE file: the format chunk, any chunks given before the data, and
// the data chunk (its stated length may differ from what follows).
QByteArray wave(int format, int channels, int rate, int bits, const QByteArray& data, const QByteArray& before = {},
                int statedLength = -1)
{
    // Bytes of one frame, that is one sample for each channel: 2 channels of 16 bits give 4. At
    // 44100 frames a second the byte rate field becomes 176400.
    const int frame = channels * bits / 8;
    QByteArray fmt = le16(format) + le16(channels) + le32(quint32(rate)) + le32(quint32(rate * frame)) + le16(frame) + le16(bits);
    // A negative statedLength means the true size of the data. Other values go into the header
    // unchecked, which is how a cut-off file is made.
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(fmt.size())) + fmt + before + "data" +
                      le32(quint32(statedLength < 0 ? data.size() : statedLength)) + data;
    // The RIFF length counts from "WAVE" onwards and leaves out the eight bytes of the tag and of
    // the length itself.
    return "RIFF" + le32(quint32(body.size())) + body;
}

TEST(SoundPlayerTest, AWaveFileGivesItsSamplesAndAnythingElseNone)
{
    const QByteArray stereo16 = QByteArray::fromHex("0100ffff02000300");
    // The cut-off row states 400 data bytes but holds 6. With 4-byte frames only one frame is
    // whole, so 4 bytes remain. The list chunk has 3 bytes plus one uncounted pad byte, because
    // chunks start at even offsets. The row without a data chunk keeps 36 bytes: 12 of RIFF header
    // and 24 of format chunk, ending just before "data".
    const struct {
        const char* what;
        QByteArray file;
        int rate, channels, bits;
        QByteArray samples; // empty: no sound
    } cases[] = {
        {"8-bit mono", wave(1, 1, 8000, 8, "\x80\x90\xa0"), 8000, 1, 8, "\x80\x90\xa0"},
        {"16-bit stereo", wave(1, 2, 44100, 16, stereo16), 44100, 2, 16, stereo16},
        {"a list chunk before the data (odd length, padded)",
         wave(1, 1, 22050, 16, stereo16, "LIST" + le32(3) + QByteArray("abc") + QByteArray(1, '\0')), 22050, 1, 16, stereo16},
        {"a cut-off file keeps its whole frames", wave(1, 2, 44100, 16, stereo16.left(6), {}, 400), 44100, 2, 16,
         stereo16.left(4)},
        {"compressed", wave(2, 1, 8000, 16, stereo16), 0, 0, 0, {}},
        {"24 bits", wave(1, 1, 8000, 24, "abcdef"), 0, 0, 0, {}},
        {"no riff", QByteArray("RIFX") + wave(1, 1, 8000, 8, "a").mid(4), 0, 0, 0, {}},
        {"too short", QByteArray("RIFF"), 0, 0, 0, {}},
        {"no data chunk", wave(1, 1, 8000, 8, {}).left(36), 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const TPcmSound s = TSoundPlayer::ReadWave(c.file);
        EXPECT_EQ(s.Samples, c.samples) << c.what;
        // A rejected file is judged by its empty samples alone; the zeros in its row are
        // placeholders and are not compared.
        if (c.samples.isEmpty()) continue;
        EXPECT_EQ(s.SampleRate, c.rate) << c.what;
        EXPECT_EQ(s.Channels, c.channels) << c.what;
        EXPECT_EQ(s.BitsPerSample, c.bits) << c.what;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("ding.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wave(1, 2, 44100, 16, stereo16));
    // Writes are buffered, so the file has to be closed before ReadWaveFile opens it by name.
    file.close();
    EXPECT_EQ(TSoundPlayer::ReadWaveFile(file.fileName()).Samples, stereo16);
    EXPECT_TRUE(TSoundPlayer::ReadWaveFile(dir.filePath(QStringLiteral("none.wav"))).IsEmpty());
}

TEST(SoundPlayerTest, TheProgramsSoundsAreShortAudibleSoundsAndAPlayGoesToTheOutput)
{
    for (const QString& name : TSoundPlayer::ProgramSounds()) {
        const TPcmSound s = TSoundPlayer::ProgramSound(name);
        ASSERT_FALSE(s.IsEmpty()) << name.toStdString();
        // The inner division counts whole frames as integers; only then does dividing by the rate
        // give seconds with a fraction.
        const double seconds = double(s.Samples.size() / s.FrameBytes()) / s.SampleRate;
        EXPECT_GT(seconds, 0.05) << name.toStdString();
        EXPECT_LT(seconds, 2.0) << name.toStdString();
        int peak = 0;
        // Steps through 16-bit samples of all channels alike, and the i + 1 test keeps a two-byte
        // read inside the buffer. Widening to int before abs lets -32768 become 32768, which the
        // upper limit below then rejects.
        for (qsizetype i = 0; i + 1 < s.Samples.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(s.Samples.constData() + i))));
        EXPECT_GT(peak, 8000) << "heard: " << name.toStdString();
        EXPECT_LT(peak, 32767) << "not clipped: " << name.toStdString();
    }
    // Upper and lower case in a name make no difference, while an unknown name gives an empty
    // sound.
    EXPECT_EQ(TSoundPlayer::ProgramSound(QStringLiteral("DING")).Samples, TSoundPlayer::ProgramSound(QStringLiteral("ding")).Samples);
    EXPECT_TRUE(TSoundPlayer::ProgramSound(QStringLiteral("gong")).IsEmpty());

    std::vector<TPcmSound> played;
    // The callback holds a reference to the local vector and the output is set on the class, not
    // on an object. It therefore has to be taken out again before the vector dies, and that
    // happens ahead of the ASSERT, which could leave the test early.
    TSoundPlayer::SetOutput([&](const TPcmSound& s) { played.push_back(s); });
    TSoundPlayer::PlayProgramSound(QStringLiteral("chord"));
    TSoundPlayer::PlayProgramSound(QStringLiteral("gong")); // nothing
    TSoundPlayer::PlayFile(QStringLiteral("/nonexistent/x.wav")); // nothing
    TSoundPlayer::SetOutput(nullptr);
    // One entry proves that the unknown name and the unreadable path never reached the output. It
    // also guards the access to played[0].
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].Samples, TSoundPlayer::ProgramSound(QStringLiteral("chord")).Samples);
}

} // namespace
} // namespace orvia::testing
