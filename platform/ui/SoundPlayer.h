#pragma once
// Short reminder sounds: a .wav file of this machine or one of the program's
// own, played without holding up the caller. The sound goes to the desktop's
// default sound device through the system's sound library when it is there;
// without one (a server, a test) nothing is heard and nothing fails.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

// Interleaved PCM samples.
struct TPcmSound {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)
    QByteArray Samples;
    bool IsEmpty() const { return Samples.isEmpty(); }
    int FrameBytes() const { return Channels * BitsPerSample / 8; }
};

class TSoundPlayer {
public:
    // The program's sounds by name ("Blip", "chimes", "chord", "ding", "newalert").
    static QStringList ProgramSounds();
    static TPcmSound ProgramSound(const QString& name);
    // The PCM of a RIFF/WAVE file (8 or 16 bit, any rate, mono or stereo);
    // empty for anything else.
    static TPcmSound ReadWave(const QByteArray& file);
    static TPcmSound ReadWaveFile(const QString& path);
    // Starts the sound and returns at once; an empty sound plays nothing.
    static void Play(const TPcmSound& sound);
    static void PlayProgramSound(const QString& name) { Play(ProgramSound(name)); }
    static void PlayFile(const QString& path) { Play(ReadWaveFile(path)); }
    // Where sounds go instead of the device (a test listens here); none: the device.
    static void SetOutput(std::function<void(const TPcmSound&)> output);
};

} // namespace orvia
