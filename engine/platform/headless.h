#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/headless_input.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/speech_output.h"

namespace vorrik::platform {

// Virtual time: it moves only when the engine sleeps or pumps events.
class HeadlessClock : public Clock {
  public:
    double Monotonic() override { return now; }
    double TimeOfDay() override;
    void Sleep(double seconds) override;

    double now = 0;                 // virtual seconds since start
    double startTimeOfDay = 36000;  // 10:00 in the morning
};

struct RecordedBox {
    std::string text, title;
    int style = 0;
    std::vector<int> buttons;
    int answer = 0;
    bool windowShown = false;  // the main window was showing when the box opened
};

struct RecordedInputBox {
    std::string prompt, title, defaultText;
    bool cancelled = false;
    std::string answer;
};

class HeadlessWindow : public Window {
  public:
    explicit HeadlessWindow(HeadlessClock& clock) : clock_(clock) {}
    bool Open(const std::string& title) override;
    void Close() override { open = shown = false; }
    bool failOpen = false;  // makes Open fail, as a machine without a display would
    bool IsOpen() const override { return open; }
    void Show() override { shown = open; }
    bool IsShown() const override { return open && shown; }
    // Each pump advances the virtual clock by one millisecond, then hands out the
    // scripted events that are due.
    std::vector<InputEvent> PumpEvents() override;
    // Moves the virtual clock on by the time asked, or up to the next scripted event.
    bool WaitForInput(double seconds) override;
    // A scripted Quit that is due.
    bool QuitWaiting() override;
    int MessageBox(const std::string& text, int style, const std::string& title) override;
    bool InputBox(const std::string& prompt, const std::string& title,
                  const std::string& defaultText, std::string& answer) override;
    std::string GetClipboard() override { return clipboard; }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    void Refresh() override { ++refreshes; }
    // Counts the call and schedules the move to the middle that the platform reports.
    bool CenterPointer() override;
    [[noreturn]] void ExitProgram(int code) override;
    void ShowList(const std::vector<std::string>& rows, int selected) override;
    void HideList() override;
    bool Beep() override {
        ++beeps;
        return true;
    }
    void ShowHelpPanel(const HelpPanel& panel) override {
        helpShown = true;
        help = panel;
        helpDrawings.push_back(panel);
    }
    void HideHelpPanel() override { helpShown = false; }

    // Scripting.
    void At(double time, const InputEvent& e) { scheduled.push_back({time, e}); }
    void KeyDownAt(double time, int code, int shift = 0);
    void KeyUpAt(double time, int code, int shift = 0);
    void PressAt(double time, int code, int shift = 0);  // down, then up 1 ms later
    void AnswerNextBox(int button) { boxAnswers.push_back(button); }
    void AnswerNextInput(std::optional<std::string> text) {
        inputAnswers.push_back(std::move(text));
    }

    bool open = false;
    bool shown = false;
    std::string title;
    std::string clipboard;
    int refreshes = 0;
    int width = 1024, height = 768;  // the window's client area in pixels
    int pointerCentres = 0;
    int beeps = 0;
    // The list box as last drawn, and every drawing of it in order.
    struct ListDrawing {
        std::vector<std::string> rows;
        int selected = -1;
    };
    bool listShown = false;
    ListDrawing list;
    std::vector<ListDrawing> listDrawings;
    // The help window as last drawn, and every drawing of it in order.
    bool helpShown = false;
    HelpPanel help;
    std::vector<HelpPanel> helpDrawings;
    int pumps = 0;
    int waits = 0;  // WaitForInput calls
    bool interceptExit = true;
    // How many requests to end the program have come from outside (the signals that the
    // shipped program catches); none where it is null, as in the tests. Each new one is
    // handed out as a Quit from outside, and a box open then is closed, as with a window.
    int (*outsideQuits)() = nullptr;
    std::optional<int> exitCode;
    std::vector<RecordedBox> boxes;
    std::vector<RecordedInputBox> inputBoxes;
    std::deque<int> boxAnswers;  // unscripted boxes take their first button
    std::deque<std::optional<std::string>> inputAnswers;  // none left: cancelled
    struct Scheduled {
        double time;
        InputEvent event;
    };
    std::vector<Scheduled> scheduled;

  private:
    bool QuitUnreported() const { return outsideQuits && outsideQuits() != reportedQuits_; }
    HeadlessClock& clock_;
    int reportedQuits_ = 0;
};

// Every call the engine makes on the sound device, in order, with the voice's state
// after the call.
struct SoundCall {
    std::string op;  // "create", "duplicate", "release", "play", "stop", "volume", ...
    int voice = 0;
    std::string name;  // the sound's name as loaded
    int volume = 0;
    int pan = 0;
    int frequency = 0;
    Vec3 position;  // listener calls: the listener's position
    bool looping = false;
    Vec3 vector;  // velocity, cone orientation or listener front, by op
    float minDistance = 0;
    bool deferred = false;
    int byteOffset = 0;  // seek
    double time = 0;     // virtual seconds when the call was made
};

class HeadlessSound : public SoundDevice {
  public:
    explicit HeadlessSound(HeadlessClock& clock) : clock_(clock) {}
    bool Open(bool hrtf) override;
    void Close() override;
    bool IsOpen() const override { return open; }
    bool SetHrtf(bool on) override;
    bool HrtfActive() const override { return open && hrtf; }
    int CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) override;
    int DuplicateVoice(int voice) override;
    void ReleaseVoice(int voice) override;
    void Play(int voice, bool looping) override;
    void Stop(int voice) override;
    // A voice plays for its length in virtual time at its frequency, or for ever when
    // looping; a stream plays until its queued chunks run out.
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, int volume) override;
    void SetPan(int voice, int pan) override;
    void SetFrequency(int voice, int hertz) override;
    int GetFrequency(int voice) override;
    void SetPlayPosition(int voice, int byteOffset) override;
    void SetMinDistance(int voice, float distance) override;
    void SetPosition(int voice, Vec3 position, bool deferred) override;
    void SetVelocity(int voice, Vec3 velocity) override;
    void SetCone(int voice, int insideAngle, int outsideAngle, int outsideVolume) override;
    void SetConeOrientation(int voice, Vec3 direction) override;
    void SetListenerPosition(Vec3 position) override;
    void SetListenerOrientation(Vec3 front, Vec3 top) override;
    void SetListenerVelocity(Vec3 velocity) override;
    void SetListenerFactors(float rolloff, float distanceFactor) override;
    void Commit() override;
    int CreateStreamVoice(const std::string& name) override;
    bool QueuePcm(int voice, const PcmSound& chunk) override;
    int TakeProcessedChunks(int voice) override;
    int QueuedChunks(int voice) override;

    struct Voice {
        std::string name;
        bool positional = false, stream = false;
        double seconds = 0;  // length at the sound's own rate
        int sampleRate = 0, channels = 0, blockAlign = 0;
        int volume = 0, pan = 0, frequency = 0;
        float minDistance = 1;
        Vec3 position, velocity, coneOrientation{0, 0, 1};
        int coneInside = 360, coneOutside = 360, coneOutsideVolume = 0;
        bool hasPending = false;
        Vec3 pendingPosition;
        bool playing = false, looping = false;
        double startedAt = 0;       // virtual time of the last Play
        double offset = 0;          // seconds into the sound at startedAt
        std::deque<double> chunks;  // stream: lengths of the queued chunks
        int processed = 0;          // stream: finished chunks not yet taken back
    };
    const Voice* Find(int voice) const;
    // The calls whose op is given, in order.
    std::vector<SoundCall> CallsOf(const std::string& op) const;

    bool open = false;
    bool hrtf = false;
    bool failOpen = false;  // makes Open fail, as a machine without sound would
    Vec3 listenerPosition, listenerFront{0, 0, 1}, listenerTop{0, 1, 0}, listenerVelocity;
    float rolloff = 1, distanceFactor = 1;
    std::vector<SoundCall> calls;
    std::map<int, Voice> voices;

  private:
    SoundCall Record(const std::string& op, int voice);
    void RecordListener(const std::string& op, Vec3 vector);
    Voice* Get(int voice);
    // Brings a voice's play state up to the virtual clock.
    void Advance(Voice& v);
    double Rate(const Voice& v) const;
    HeadlessClock& clock_;
    int next_ = 1;
};

// One text handed to a speech back end. Each route says its texts one after another, each
// for a time that grows with its length; a stop, or a text that interrupts, silences what
// the route is still saying or has still to say.
struct SpokenText {
    std::string text;   // UTF-8
    std::string route;  // "reader" or "synth"
    bool secondary = false;
    double time = 0;            // virtual seconds when it was handed over
    bool interrupting = false;  // it silenced what its route was saying first
    double start = 0, end = 0;  // when it is heard, behind what came before it
    bool cut = false;           // silenced before its end
};

class HeadlessSpeech : public SpeechOutput {
  public:
    explicit HeadlessSpeech(HeadlessClock& clock) : clock_(clock) {}
    bool OpenScreenReader(const std::string& name) override;
    bool ScreenReaderSay(const std::string& utf8, bool interrupt, bool secondary) override;
    bool ScreenReaderStop() override;
    bool OpenSynth() override;
    bool SynthSpeak(const std::string& utf8, bool secondary) override;
    bool SynthStop() override;
    std::vector<std::string> SynthVoices() override;
    bool SynthSelectVoice(int index) override;
    int SynthRate() override { return rate; }
    bool SetSynthRate(int r) override;
    int SynthVolume() override { return volume; }
    bool SetSynthVolume(int v) override;
    void Pump() override { ++pumps; }
    bool Speaking() override { return false; }

    // The texts of one route, in order.
    std::vector<std::string> TextsOf(const std::string& route) const;

    // How long a text is heard: this long for each of its bytes.
    static constexpr double kSecondsPerCharacter = 0.06;

    // Scripting: whether each back end can start and keeps working.
    bool screenReaderAvailable = true;
    bool synthAvailable = true;
    std::vector<std::string> voices{"English", "English (America)", "German"};

    std::string readerName;                // the connection in force, empty when none
    std::vector<std::string> readerOpens;  // every connection asked for, by name
    bool synthOpen = false;
    int synthOpens = 0;
    int voice = 0, rate = 0, volume = 100;
    std::vector<SpokenText> spoken;  // every text, either route, in order
    int screenReaderStops = 0, synthStops = 0, pumps = 0;

  private:
    void Say(const std::string& utf8, const std::string& route, bool secondary, bool interrupt);
    // Silences what the route is saying and what waits behind it.
    void Silence(const std::string& route);
    HeadlessClock& clock_;
    std::map<std::string, double> routeEnd_;  // when each route has said all it was given
};

class HeadlessPrograms : public Programs {
  public:
    bool Start(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return canStart;
    }
    // Asking really runs the program: tests give it a small fake one of their own.
    bool Ask(const std::vector<std::string>& argv, double timeoutSeconds, std::string& firstLine,
             const std::function<void()>& whileWaiting) override;
    bool canStart = true;
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> asked;
};

struct HeadlessPlatform {
    HeadlessClock clock;
    HeadlessWindow window{clock};
    HeadlessSound sound{clock};
    HeadlessSpeech speech{clock};
    HeadlessInput input{clock};
    HeadlessPrograms programs;
};

// Replaces the platform with a fresh headless one and returns it.
HeadlessPlatform& UseHeadless();

}  // namespace vorrik::platform
