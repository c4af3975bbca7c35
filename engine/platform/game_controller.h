#pragma once
#include <array>
#include <cstdint>

namespace vorrik::platform {

// What the engine reads of its game controller: the stick on the range set (x grows to
// the right, y toward the player) and the buttons, index 0 holding button 1.
struct ControllerState {
    int32_t x = 0;
    int32_t y = 0;
    std::array<uint8_t, 32> buttons{};  // non-zero = down
    bool operator==(const ControllerState&) const = default;
};

enum class ReadResult { Ok, NotAcquired, InputLost };

// One raw axis reading (-32768..32767) on the range lo..hi: readings within `deadZone`
// ten-thousandths of the travel from the centre give the centre, readings beyond
// `saturation` give the end, and the travel between is spread evenly over the range.
int32_t ScaleAxis(int raw, int deadZone, int saturation, int32_t lo, int32_t hi);

// The first game controller found, with the properties the engine gives its stick. It
// reads through the installed platform's input devices, so the SDL device and the
// headless scripted one behave alike. Plain state: the backend holds the open handle.
class GameController {
  public:
    // Attached game controllers.
    static int AttachedCount();
    // Takes the first attached controller; false when there is none.
    bool Create();
    void Release();
    bool Exists() const { return created_; }

    // Axis 0 is x, 1 is y; values in ten-thousandths of the travel from the centre.
    void SetDeadZone(int axis, int value);
    void SetSaturation(int axis, int value);
    void SetRange(int32_t lo, int32_t hi);

    // Makes the device readable again; when the controller held is gone, the first one
    // attached now takes its place.
    bool Acquire();
    // Asks the device to poll itself: true when its state differs from the last read, or
    // when it cannot be read, so that the reader learns of the loss.
    bool Poll();
    ReadResult Read(ControllerState& out);

  private:
    bool Fetch(ControllerState& out);
    bool created_ = false;
    bool acquired_ = false;
    std::array<int, 2> deadZone_{0, 0};
    std::array<int, 2> saturation_{10000, 10000};
    int32_t lo_ = 0, hi_ = 65535;
    ControllerState last_;
};

}  // namespace vorrik::platform
