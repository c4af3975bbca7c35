#pragma once

namespace vorrik {

// One MP3 file being played: what an MP3 slot holds. The stream layer makes them; the
// handle operations steer them.
class Mp3Graph {
  public:
    virtual ~Mp3Graph() = default;
    virtual void Run() = 0;
    virtual void Stop() = 0;
    // True while the play position is below the file's end.
    virtual bool IsPlaying() = 0;
    // Hundredths of a decibel, as given.
    virtual void SetVolume(int volume) = 0;
    virtual void SetBalance(int balance) = 0;
    // 1.0 plays at the file's own speed.
    virtual void SetRate(double rate) = 0;
    virtual void SetPosition(double position) = 0;
};

}  // namespace vorrik
