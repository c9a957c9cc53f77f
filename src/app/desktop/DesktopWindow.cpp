// Map: start-up (display check, settings, window and GL context, session,
// renderer) | input (events to fingers, gestures, controls; held keys and
// sticks to a device step) | drawing (the screen into an offscreen target,
// blitted into the letterbox; the help panel over it) | the loop and its
// pacing | shutting down (screenshot, settings, recording).
#include "DesktopWindow.h"

#include "Controls.h"
#include "DesktopSettings.h"
#include "HelpOverlay.h"
#include "Letterbox.h"
#include "LiveSession.h"
#include "MotionControls.h"
#include "ScreenPictures.h"
#include "SessionRecorder.h"
#include "app/DateConventions.h"

#include "platform/Platform.h"
#include "platform/foundation/DataPaths.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/services/DesktopWebView.h"
#include "platform/services/FfmpegScreenRecorder.h"
#include "render/Renderer.h"
#include "render/ScreenReadback.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

namespace vantiro {
namespace {

// This one step length both scales the device's motion in moveDevice and sets the deadline spacing
// in the main loop. Changing it for one use changes the other too.
constexpr double kFrameSeconds = RunLoop::defaultFrameInterval;
// The mouse is finger 0; touch-screen fingers get keys of their own above it.
constexpr std::int64_t kMouseFinger = 0;
// Keys count up from here and are not reused during a run, so a touch-screen finger cannot collide
// with the mouse's key 0.
constexpr std::int64_t kFirstScreenFinger = 1;
// Zooming in multiplies by the factor and zooming out by its inverse, so one notch each way gives
// 1.15 * (1 / 1.15) = 1, the starting scale.
constexpr float kWheelPinch = 1.15f;
constexpr float kKeyPinch = 1.25f;
constexpr double kFaultSeconds = 3.0;
constexpr float kLightStep = 0.1f;
using script::Hand;

// A variable that is set but empty counts as unset, so DISPLAY="" with no WAYLAND_DISPLAY reports
// no display.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Serves both the missing display variables and a failed SDL video start. The text in why must
// come without a final full stop, as one is added here.
void noDisplay(std::ostream& err, const std::string& why) {
    err << "vantiro: cannot open the desktop window: " << why << ".\n"
        << "  Without a display, run a script headless instead, for example:\n"
        << "    vantiro --headless --script content/scripts/tour.vsc --output-dir pictures\n"
        << "  (see vantiro --help and docs/RUNNER.md)\n";
}

// An offscreen colour + depth target the renderer draws the screen into;
// it is then copied into the letterbox, as the renderer always draws from
// the target's origin.
class ScreenTarget {
public:
    ScreenTarget() = default;
    ScreenTarget(const ScreenTarget&) = delete;
    ScreenTarget& operator=(const ScreenTarget&) = delete;
    ~ScreenTarget() { release(); }
    // Returns at once when a target of this size exists, so it can be called for each frame; a new
    // size drops the old buffers and builds fresh ones. It needs a current GL context. After a
    // build, successful or not, framebuffer 0 is bound again.
    bool ensure(int width, int height) {
        if (width == width_ && height == height_ && framebuffer_) return true;
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        // Depth and stencil share one packed buffer, so a single attachment serves both.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        // The check looks at the bound framebuffer, so it must come before framebuffer 0 is bound
        // again.
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            platformLog("DesktopWindow::ScreenTarget()", "the offscreen screen target is incomplete");
            release();
            return false;
        }
        // The size is stored only once the target is complete. After a failure it stays 0 by 0
        // with no framebuffer, so the next call tries again instead of returning early.
        width_ = width;
        height_ = height;
        return true;
    }
    GLuint framebuffer() const { return framebuffer_; }

    // Clearing the handles makes a second call do nothing. That matters at shutdown: DesktopApp
    // releases the target while the context is alive, and this object's own destructor runs later,
    // when the context is gone.
    void release() {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (buffers_[0]) glDeleteRenderbuffers(2, buffers_);
        framebuffer_ = 0;
        buffers_[0] = buffers_[1] = 0;
        width_ = height_ = 0;
    }

private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};
    int width_ = 0, height_ = 0;
};

// The help panel as a texture behind a framebuffer, so it can be blitted.
class HelpPanel {
public:
    HelpPanel() = default;
    HelpPanel(const HelpPanel&) = delete;
    HelpPanel& operator=(const HelpPanel&) = delete;
    ~HelpPanel() { release(); }
    // Repaints when the width changed; false when there is nothing to show.
    bool prepare(int width, float pixelsPerPoint) {
        // The panel is painted once per width and then reused for later frames. The height is left
        // out of the test because draw cuts the panel to the box.
        if (width == width_ && texture_) return true;
        release();
        const Image panel = renderHelpPanel(width, pixelsPerPoint);
        if (panel.empty()) return false;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The texture is not sampled by a shader but read through the framebuffer at level 0, so
        // it needs no filter settings or mipmaps.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, panel.width, panel.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     panel.pixels.data());
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        width_ = panel.width;
        height_ = panel.height;
        return true;
    }
    // Copied over the top of the letterbox; image rows run top-down, so the copy flips.
    void draw(const Letterbox::PixelRect& box) const {
        if (!texture_) return;
        // A panel taller than the box loses its bottom rows and is not squeezed: with 1200 rows
        // and a box 900 high, the first 900 are shown.
        const int height = std::min(height_, box.height);
        const int top = box.y + box.height;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // GL counts y upwards from the bottom, so image row 0 goes to top and later rows go down
        // from there. With box.y 50, a box height of 900 and a panel of 300 rows, top is 950 and
        // the panel covers 950 down to 650.
        glBlitFramebuffer(0, 0, width_, height, box.x, top, box.x + width_, top - height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void release() {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
        framebuffer_ = texture_ = 0;
        width_ = height_ = 0;
    }

private:
    GLuint framebuffer_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
};

// Has no destructor, so its owner must call close while SDL is still running. The context goes
// before the window it was made for, and the cleared pointers make a second close do nothing.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    void close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }
};

// An OpenGL ES 3.0 context, or a desktop GL 3.3 core one where ES is not offered.
std::optional<std::string> openWindow(Window& out, int width, int height, bool fullscreen) {
    // With high-DPI allowed, the window's size and its drawable size in pixels can differ. Input
    // and window placement therefore use SDL_GetWindowSize, while drawing uses
    // SDL_GL_GetDrawableSize.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    std::string failures;
    for (const bool es : {true, false}) {
        // SDL reads these attributes when it creates the window, so they are set first, and the
        // second attempt makes a new window instead of reusing the first. The reset keeps the ES
        // settings out of the desktop GL attempt.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        out.window = SDL_CreateWindow("Vantiro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (out.window) out.context = SDL_GL_CreateContext(out.window);
        if (out.context) return std::nullopt;
        // The error text is read before the window is destroyed, as later SDL calls may replace
        // it. When both attempts fail, the caller gets both reasons in one string.
        failures += std::string(es ? "OpenGL ES 3.0: " : "; OpenGL 3.3 core: ") + SDL_GetError();
        if (out.window) SDL_DestroyWindow(out.window);
        out.window = nullptr;
    }
    return failures;
}

// Owns the window, the session and the renderer for one run. Events either act on the session at
// once or leave state behind, such as mouse travel, that moveDevice turns into a motion step once
// per frame. The session then advances and draw shows the result. The run can end early at several
// points, so the destructor copes with parts that were not created.
class DesktopApp {
public:
    // Keeps references to the options and the stream, so both must outlive the object. Nothing is
    // opened until run.
    DesktopApp(const CommandLineOptions& options, std::ostream& out) : options_(options), out_(out) {}
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;
    // GL objects go while their context lives, the window before SDL.
    ~DesktopApp() {
        // Members are destroyed after this body, which is too late for GL calls because
        // window_.close() has removed the context by then. Hence the explicit releases here.
        help_.release();
        readback_.release();
        target_.release();
        // The renderer was created from the session's content, so the two go in reverse order of
        // creation.
        renderer_.reset();
        session_.reset();
        if (gamepad_) SDL_GameControllerClose(gamepad_);
        window_.close();
        // SDL is shut down only if its start succeeded; a run that found no display did not get
        // that far.
        if (sdlStarted_) SDL_Quit();
    }

    int run(const AppFactory& makeApp, std::ostream& err);

private:
    void handle(const SDL_Event& event);
    void pressed(Control control);
    void released(Control control);
    void moveDevice();
    void followWindowAspect();
    void draw();
    void placeWebView();
    void saveScreenshot();
    void toggleFullscreen();
    void setTitle(const std::string& note);
    Letterbox windowBox() const;

    const CommandLineOptions& options_;
    std::ostream& out_;
    Window window_;
    std::unique_ptr<LiveSession> session_;
    std::unique_ptr<Renderer> renderer_;
    ScreenTarget target_;
    ScreenReadback readback_;  // the screen recorder's frames
    HelpPanel help_;
    bool showHelp_ = false;
    bool quit_ = false;
    bool looking_ = false;      // the right mouse button is held
    Vector2 lookPixels_{0.0f};  // mouse travel while looking, since the last frame
    // Maps SDL's finger ids to the session's keys. A finger has an entry only if it went down on
    // the phone and has not been lifted or cancelled since.
    std::map<SDL_FingerID, std::int64_t> screenFingers_;
    std::int64_t nextScreenFinger_ = kFirstScreenFinger;
    SDL_GameController* gamepad_ = nullptr;
    bool triggerPulled_[2] = {false, false};  // the gamepad's left and right triggers
    bool trajectoryOn_ = false;
    bool sdlStarted_ = false;
};

// The box in window coordinates, the units of mouse events and window positions. draw makes its
// own box in drawable pixels, and the two must not be mixed on a high-DPI display.
Letterbox DesktopApp::windowBox() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.window, &width, &height);
    return Letterbox::fit(width, height, Viewport{}.width, Viewport{}.height);
}

// Each call rebuilds the whole title, so a new note replaces the last one. Recording in
// "living-room" with the note "light 60%" gives "Vantiro - living-room (recording) - light 60%".
// It reads the session, so the session must exist.
void DesktopApp::setTitle(const std::string& note) {
    std::string title = "Vantiro - " + session_->options().roomName + (options_.record ? " (recording)" : "");
    if (!note.empty()) title += " - " + note;
    SDL_SetWindowTitle(window_.window, title.c_str());
}

void DesktopApp::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // The release of a button or finger may go to another window once focus is lost, so
            // touches are cancelled here and do not stay down. With the map cleared, later events
            // from those fingers find no entry and are ignored.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                session_->cancelFingers();
                screenFingers_.clear();
                looking_ = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the touch screen's own events come as fingers
            const Vector2 pixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                looking_ = down;
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                const Letterbox box = windowBox();
                if (down) {
                    // A press outside the phone touches nothing.
                    if (auto point = box.toScreenPoint(pixel)) session_->fingerDown(kMouseFinger, *point);
                } else {
                    // The release point is clamped to the phone, so a drag that ends in the black
                    // bars still lifts its finger.
                    session_->fingerUp(kMouseFinger, box.toScreenPointClamped(pixel));
                }
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Several motion events can arrive within one frame, so their travel is summed here;
            // moveDevice takes the sum and resets it.
            if (looking_) lookPixels_ += Vector2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            // A press in the black bars put no finger down, so dragging from there on to the phone
            // does nothing.
            if (session_->isFingerDown(kMouseFinger)) {
                const Vector2 pixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                session_->fingerMove(kMouseFinger, windowBox().toScreenPointClamped(pixel));
            }
            break;
        case SDL_MOUSEWHEEL:
            // A purely sideways scroll has y 0 and is dropped. Otherwise only the sign counts: one
            // event with y 3 pinches as much as one with y 1.
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) break;
            session_->pinch(event.wheel.y > 0 ? kWheelPinch : 1.0f / kWheelPinch);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width = 0, height = 0;
            SDL_GetWindowSize(window_.window, &width, &height);
            // SDL gives finger positions as fractions of the window, so 0.5 across a window 430
            // wide becomes 215.
            const Vector2 pixel(event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height));
            const Letterbox box = windowBox();
            if (event.type == SDL_FINGERDOWN) {
                if (auto point = box.toScreenPoint(pixel)) {
                    // Each touch gets a new key, even if SDL reuses the finger id. With fingers 1
                    // and 2 down, lifting the first and touching again gives key 3.
                    const std::int64_t finger = nextScreenFinger_++;
                    screenFingers_[event.tfinger.fingerId] = finger;
                    session_->fingerDown(finger, *point);
                }
                break;
            }
            const auto found = screenFingers_.find(event.tfinger.fingerId);
            if (found == screenFingers_.end()) break;
            if (event.type == SDL_FINGERMOTION) {
                session_->fingerMove(found->second, box.toScreenPointClamped(pixel));
            } else {
                session_->fingerUp(found->second, box.toScreenPointClamped(pixel));
                screenFingers_.erase(found);
            }
            break;
        }
        case SDL_KEYDOWN: {
            // Auto-repeat would flip toggles such as help back and forth while the key is held, so
            // only the first press counts.
            if (event.key.repeat) break;
            // Tested before the key table, so Alt+Return does not also trigger whatever Return may
            // be bound to.
            if (event.key.keysym.scancode == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)) {
                toggleFullscreen();
                break;
            }
            // Scancodes name the key's physical position, so the bindings keep their places on
            // other keyboard layouts. Held controls are skipped here because moveDevice polls
            // them.
            const auto control = controlForKey(SDL_GetScancodeName(event.key.keysym.scancode));
            if (control && !isHeldControl(*control)) pressed(*control);
            break;
        }
        case SDL_KEYUP: {
            const auto control = controlForKey(SDL_GetScancodeName(event.key.keysym.scancode));
            if (control && isTriggerControl(*control)) released(*control);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_X) pressed(Control::reloadWeapons);
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) pressed(Control::giveWeaponRight);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // One gamepad is used at a time, and further ones are ignored while it is open. In
            // this event which is a device index, but in the removal event it is an instance id,
            // hence the different lookup there.
            if (!gamepad_) gamepad_ = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) == event.cdevice.which) {
                SDL_GameControllerClose(gamepad_);
                gamepad_ = nullptr;
            }
            break;
        default:
            break;
    }
}

// Handles controls that act once per press, coming from key-downs and from the gamepad's X and Y
// buttons. Most become session gestures or script commands; help, screenshot and full screen stay
// within the window.
void DesktopApp::pressed(Control control) {
    using script::Direction;
    using script::Fault;
    switch (control) {
        case Control::swipeLeft: session_->swipe(Direction::left); break;
        case Control::swipeRight: session_->swipe(Direction::right); break;
        case Control::swipeUp: session_->swipe(Direction::up); break;
        case Control::swipeDown: session_->swipe(Direction::down); break;
        case Control::pinchOut: session_->pinch(kKeyPinch); break;
        case Control::pinchIn: session_->pinch(1.0f / kKeyPinch); break;
        case Control::faultExcessiveMotion:
            session_->act(script::DeviceFault{Fault::excessiveMotion, kFaultSeconds});
            break;
        case Control::faultInsufficientFeatures:
            session_->act(script::DeviceFault{Fault::insufficientFeatures, kFaultSeconds});
            break;
        case Control::faultRelocalizing:
            session_->act(script::DeviceFault{Fault::relocalizing, kFaultSeconds});
            break;
        case Control::faultClear: session_->act(script::DeviceFault{Fault::none, 0.0}); break;
        case Control::volumeUp: session_->act(script::DeviceVolume{true}); break;
        case Control::volumeDown: session_->act(script::DeviceVolume{false}); break;
        case Control::darker:
        case Control::brighter: {
            // Starts from the simulation's current level, not a copy kept here, so changes made
            // elsewhere are respected. From 0.63, brighter gives 0.73, rounded to 0.7; from 1.0 it
            // gives 1.1, clamped back to 1.0.
            const float now = session_->platform().simulation().lightLevel();
            const float step = control == Control::darker ? -kLightStep : kLightStep;
            // Whole tenths, so the recorded level reads plainly.
            const float level = std::clamp(std::round((now + step) * 10.0f) / 10.0f, 0.0f, 1.0f);
            session_->act(script::DeviceLight{false, level});
            setTitle("light " + std::to_string(static_cast<int>(std::lround(level * 100))) + "%");
            break;
        }
        case Control::lightNormal: session_->act(script::DeviceLight{false, std::nullopt}); break;
        case Control::giveWeaponRight:
        case Control::giveWeaponLeft: {
            // The window's own weapon: a six-round blaster with 30 in reserve.
            script::WeaponGive give{control == Control::giveWeaponLeft ? Hand::left : Hand::right, "Blaster", 6, 6, 30,
                                    1.5, 0.25, script::WeaponKind::gun};
            session_->act(script::WeaponCommand{give});
            break;
        }
        // Sends only the pull. The release follows from the key-up through released, so a held key
        // keeps the trigger pulled.
        case Control::triggerRight: session_->act(script::WeaponCommand{script::WeaponTrigger{Hand::right, true}}); break;
        case Control::triggerLeft: session_->act(script::WeaponCommand{script::WeaponTrigger{Hand::left, true}}); break;
        case Control::reloadWeapons: session_->act(script::WeaponCommand{script::WeaponReload{}}); break;
        case Control::toggleTrajectory:
            trajectoryOn_ = !trajectoryOn_;
            session_->act(script::WeaponCommand{script::WeaponTrajectory{trajectoryOn_}});
            setTitle(trajectoryOn_ ? "trajectory on" : "trajectory off");
            break;
        case Control::help: showHelp_ = !showHelp_; break;
        case Control::screenshot: saveScreenshot(); break;
        case Control::fullscreen: toggleFullscreen(); break;
        case Control::leaveFullscreen:
            // Without this test the key would put a normal window into full screen, since
            // toggleFullscreen switches either way.
            if (SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) toggleFullscreen();
            break;
        default:
            break;
    }
}

// Treats anything but triggerLeft as the right hand, so callers must pass trigger controls only;
// handle checks that with isTriggerControl.
void DesktopApp::released(Control control) {
    const Hand hand = control == Control::triggerLeft ? Hand::left : Hand::right;
    session_->act(script::WeaponCommand{script::WeaponTrigger{hand, false}});
}

// Gathers held keys, mouse travel and gamepad state into one input and asks motionStep for the
// device's step. SDL refreshes its key state while events are pumped, so this belongs after the
// event loop of the same frame.
void DesktopApp::moveDevice() {
    MotionInput input;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    for (const auto& binding : keyBindings()) {
        const SDL_Scancode code = SDL_GetScancodeFromName(std::string(binding.key).c_str());
        // A binding whose name SDL does not know is skipped. Several keys may share a control, as
        // each one just sets the same flag.
        if (code == SDL_SCANCODE_UNKNOWN || !keys[code]) continue;
        switch (binding.control) {
            case Control::moveForward: input.forward = true; break;
            case Control::moveBack: input.back = true; break;
            case Control::moveLeft: input.left = true; break;
            case Control::moveRight: input.right = true; break;
            case Control::moveDown: input.down = true; break;
            case Control::moveUp: input.up = true; break;
            case Control::fast: input.fast = true; break;
            default: break;
        }
    }
    input.lookPixels = lookPixels_;
    // Reset at once, so the same travel does not turn the device again in the next frame.
    lookPixels_ = Vector2(0.0f);
    if (gamepad_) {
        const auto axis = [this](SDL_GameControllerAxis which) {
            // SDL axes run from -32768 to 32767, so this gives about -1 to 1. A trigger at 16384
            // gives 0.50002 and counts as pulled, while 16383 gives 0.49998 and does not.
            return static_cast<float>(SDL_GameControllerGetAxis(gamepad_, which)) / 32767.0f;
        };
        input.leftStick = Vector2(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY));
        input.rightStick = Vector2(axis(SDL_CONTROLLER_AXIS_RIGHTX), axis(SDL_CONTROLLER_AXIS_RIGHTY));
        input.down = input.down || SDL_GameControllerGetButton(gamepad_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        input.up = input.up || SDL_GameControllerGetButton(gamepad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        // The triggers hold the hands' triggers: past half way is pulled.
        const bool pulled[2] = {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f};
        for (int side = 0; side < 2; ++side) {
            // Only a change sends a command, so a trigger held for 60 frames gives one pull and,
            // when let go, one release.
            if (pulled[side] == triggerPulled_[side]) continue;
            triggerPulled_[side] = pulled[side];
            session_->act(script::WeaponCommand{script::WeaponTrigger{side == 0 ? Hand::left : Hand::right, pulled[side]}});
        }
    }
    // The heading is read afresh each frame, so the step is worked out from where the device faces
    // now. If motionStep returns nothing, no command is sent.
    const Heading heading = headingOf(session_->platform().simulation().devicePose());
    if (auto step = motionStep(input, heading, kFrameSeconds)) session_->act(*step);
}

// A window wider than tall is a device held sideways (home side to the right).
void DesktopApp::followWindowAspect() {
    // Read every frame, so a resize or a switch to full screen needs no event of its own. A square
    // window counts as portrait.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_.window, &width, &height);
    session_->platform().setDeviceOrientation(width > height ? DeviceOrientation::landscapeRight
                                                             : DeviceOrientation::portrait);
}

// Renders the screen into the offscreen target, copies that into the letterbox, hands it to a
// recorder if there is one, and puts help on top last. The session and renderer must exist, and
// the caller swaps the buffers.
void DesktopApp::draw() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_.window, &width, &height);
    const Letterbox box = Letterbox::fit(width, height, Viewport{}.width, Viewport{}.height);
    const auto rect = box.glViewport(height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The whole window is cleared first, because the copy below fills only the letterbox and the
    // bars would otherwise show stale contents after a swap.
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // With no room for the phone, or no usable target, the frame stays black and the loop carries
    // on. The recorder gets no frame then.
    if (rect.width <= 0 || rect.height <= 0 || !target_.ensure(rect.width, rect.height)) return;

    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    renderer_->drawScreen(session_->platform(), session_->app().viewOptions(), rect.width, rect.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination have the same size, so pixels are copied one to one and nearest
    // filtering loses nothing.
    glBlitFramebuffer(0, 0, rect.width, rect.height, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The screen as drawn, chrome included and the help panel not, goes to the recorder while it records.
    if (auto* sink = dynamic_cast<ScreenFrameSink*>(session_->platform().services().screenRecorder.get())) {
        readback_.frameDrawn(target_.framebuffer(), rect.width, rect.height, session_->platform().runLoop().now(),
                             *sink);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The panel is painted only when it is first needed. Drawing it into the window and not into
    // the target keeps it out of recorded frames.
    if (showHelp_ && help_.prepare(rect.width, box.pixelsPerPoint)) help_.draw(rect);
}

// The page's own window lies over the app's web view frame, wherever the
// simulator's window is and however large.
void DesktopApp::placeWebView() {
    // Called every frame, so the page follows when the window is moved or resized. Without a page
    // or a view named "webView" it does nothing.
    WebView* page = session_->platform().services().webView.get();
    UIView* frame = session_->platform().chrome().rootView().findViewNamed("webView");
    if (!page || !frame) return;
    const Rect points = frame->frameInScreen();
    const auto pixels = windowBox().toWindowPixels(points.x, points.y, points.width, points.height);
    int left = 0, top = 0;
    SDL_GetWindowPosition(window_.window, &left, &top);
    // Adds the window's desktop position to the frame's place inside it: a window at 100 and a
    // frame at 20 put the page at 120.
    placeDesktopWebView(*page, {left + pixels.x, top + pixels.y, pixels.width, pixels.height});
}

void DesktopApp::saveScreenshot() {
    // Made at the fixed picture size, not copied from the window, so neither the window's size nor
    // the help panel affects it.
    const Image picture =
        renderer_->screenshot(session_->platform(), session_->app().viewOptions(), kPictureWidth, kPictureHeight);
    const auto file = nextScreenshotFile(session_->platform().paths().pictures);
    if (auto error = savePicture(picture, file)) {
        out_ << "vantiro: the screenshot was not saved: " << *error << "\n";
        setTitle("screenshot failed");
    } else {
        out_ << "vantiro: screenshot saved to " << file.string() << "\n";
        setTitle("saved " + file.filename().string());
    }
    out_.flush();
}

void DesktopApp::toggleFullscreen() {
    // The state is read from SDL and not kept in a flag, so the Alt+Return, fullscreen and
    // leaveFullscreen paths agree.
    const bool full = SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Each start-up stage depends on the one before: settings choose the room, the room goes into the
// recording, the window supplies the GL context, and the session supplies the renderer's content.
// A failed stage reports to err and returns its exit code, and the destructor then cleans up what
// was made.
int DesktopApp::run(const AppFactory& makeApp, std::ostream& err) {
    // Settings live in the config folder the platform will use.
    const DataPaths paths = options_.dataDirectory ? DataPaths::underRoot(*options_.dataDirectory)
                                                   : DataPaths::fromEnvironment(DataPaths::processEnvironment());
    const auto settingsFile = paths.config / DesktopSettings::fileName;
    DesktopSettings settings = DesktopSettings::load(settingsFile);

    SystemOptions system;
    system.deviceAudio = true;
    system.dateConvention = useEnvironmentDateConventions();
    if (options_.dataDirectory) system.dataDirectory = *options_.dataDirectory;
    // The command line wins over the remembered room; with neither, SystemOptions keeps its own
    // default.
    if (options_.room) {
        system.roomName = *options_.room;
    } else if (settings.room) {
        system.roomName = *settings.room;
    }
    if (options_.seed) system.seed = *options_.seed;
    // Screen recordings are MP4 files in the videos folder, at the phone's pixel size as screenshots are.
    system.makeScreenRecorder = [](const DataPaths& folders) -> std::unique_ptr<ScreenRecorder> {
        FfmpegScreenRecorder::Options made;
        made.folder = folders.videos;
        made.video = {kPictureWidth, kPictureHeight, 30};
        return std::make_unique<FfmpegScreenRecorder>(std::move(made));
    };
    // A new room starts at its origin, not where the device stood in another one.
    const bool sameRoom = settings.room.value_or("living-room") == system.roomName;
    const auto pose = sameRoom ? settings.pose : std::nullopt;

    if (!hasDisplay()) {
        noDisplay(err, "neither DISPLAY nor WAYLAND_DISPLAY is set");
        return kExitNoDisplay;
    }
    // Both hints are set before SDL starts. The first stops SDL from also turning touches into
    // mouse events, which would report one touch twice; the second lets the click that focuses the
    // window count as a press too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay(err, std::string("SDL could not start its video: ") + SDL_GetError());
        return kExitNoDisplay;
    }
    sdlStarted_ = true;
    // Gamepads are a bonus: without them the keyboard and mouse still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        platformLog("DesktopWindow::run()", std::string("no gamepad support: ") + SDL_GetError());
    }

    std::ofstream recordFile;
    std::optional<SessionRecorder> recorder;
    // Opened before the window, so a path that cannot be written ends the run before anything
    // appears. The recorder needs the final seed and room, so it comes after the options are
    // settled. recordFile is declared first and therefore outlives the recorder that uses it.
    if (options_.record) {
        recordFile.open(*options_.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            err << "vantiro: cannot write the recording " << *options_.record << "\n";
            return kExitUsage;
        }
        recorder.emplace(recordFile, system.seed, system.roomName);
    }

    if (auto error = openWindow(window_, settings.windowWidth, settings.windowHeight, options_.fullscreen)) {
        err << "vantiro: no OpenGL context for the window (" << *error << ")\n";
        return kExitStartFailed;
    }
    SDL_GL_MakeCurrent(window_.window, window_.context);
    // Vsync where the driver offers it; the loop paces itself otherwise.
    SDL_GL_SetSwapInterval(1);

    auto started = LiveSession::start(system, makeApp, pose, recorder ? &*recorder : nullptr);
    if (auto* error = std::get_if<std::string>(&started)) {
        err << "vantiro: the system could not start: " << *error << "\n";
        return kExitStartFailed;
    }
    session_ = std::move(std::get<std::unique_ptr<LiveSession>>(started));
    // A person at the window reads the app's console lines (shots, reloads, contacts) in the terminal.
    session_->app().echoConsole(true);
    // Needs both the current GL context and the session's content, so it comes after the window
    // and the session.
    auto renderer = Renderer::create(session_->platform().content());
    if (auto* error = std::get_if<std::string>(&renderer)) {
        err << "vantiro: the renderer cannot start: " << *error << "\n";
        return kExitStartFailed;
    }
    renderer_ = std::move(std::get<std::unique_ptr<Renderer>>(renderer));
    // Tools take their photos, and the session its camera frames, through the window's renderer.
    installRendererPictures(
        session_->platform(),
        [this] {
            // A picture may be asked for outside draw, so the window's context is made current
            // before the renderer is handed over.
            SDL_GL_MakeCurrent(window_.window, window_.context);
            return renderer_.get();
        },
        [this] { return session_->app().viewOptions(); },
        [this] {
            int width = 0, height = 0;
            SDL_GetWindowSize(window_.window, &width, &height);
            return width > height ? PictureTurn::clockwise : PictureTurn::none;  // a wide window is the device on its side
        });
    setTitle("F1 for help");
    out_ << "vantiro: the window is open; F1 shows every control" << (options_.record ? ", and the session is being recorded to " + *options_.record : std::string()) << ".\n";
    out_.flush();

    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    // The deadline for the first frame is counted from here, so start-up time does not make it
    // late.
    Uint64 nextFrame = SDL_GetPerformanceCounter();
    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (quit_) break;
        // The order matters: input and orientation are applied before the session advances, so the
        // drawn frame already shows them, and the web view is placed from the layout that frame
        // produced.
        moveDevice();
        followWindowAspect();
        session_->advanceFrame();
        draw();
        placeWebView();
        SDL_GL_SwapWindow(window_.window);
        // Tested after the swap, so the last frame requested is still shown.
        if (options_.exitAfterFrames && session_->frameCount() >= *options_.exitAfterFrames) break;

        // One displayed frame is 1/60 s of the system's time. Where the swap
        // did not wait for the display (no vsync), wait here; a slow frame
        // is not caught up, so the system then runs slower than the wall clock.
        nextFrame += static_cast<Uint64>(kFrameSeconds * static_cast<double>(ticksPerSecond));
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < nextFrame) {
            // The test above keeps this unsigned subtraction from wrapping. A frame done in 10 ms
            // leaves about 6.67 ms, cut to a 6 ms delay; the rest is carried by the next deadline.
            SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / ticksPerSecond));
        } else {
            // A late frame starts the schedule again from now. Otherwise the loop would run
            // without waiting until it had made up the lost time.
            nextFrame = now;
        }
    }

    int status = kExitOk;
    if (options_.screenshotAtExit) {
        // Taken while the renderer and session still exist. A failed save changes the exit status,
        // but the settings and the recording are still finished.
        const Image picture =
            renderer_->screenshot(session_->platform(), session_->app().viewOptions(), kPictureWidth, kPictureHeight);
        if (auto error = savePicture(picture, *options_.screenshotAtExit)) {
            err << "vantiro: --screenshot-at-exit: " << *error << "\n";
            status = kExitStartFailed;
        }
    }
    // Remembered for the next run: the window's size (not a full-screen one), the room, the device.
    if (!(SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        // In full screen the loaded size is left alone, so the next run opens the window at its
        // earlier size.
        SDL_GetWindowSize(window_.window, &settings.windowWidth, &settings.windowHeight);
    }
    // The room actually used is stored, so one given on the command line becomes the default for
    // the next run.
    settings.room = system.roomName;
    settings.pose = devicePoseOf(session_->platform().simulation().devicePose());
    // A failed save does not change the exit status; save writes its own log line.
    settings.save(settingsFile);
    if (recorder) {
        // Finishing comes before the failure test, so an error in the last writes is noticed as
        // well.
        recorder->finish();
        if (recorder->failed()) {
            err << "vantiro: the recording " << *options_.record << " could not be written completely\n";
            status = kExitStartFailed;
        } else {
            out_ << "vantiro: recorded " << session_->frameCount() << " frames to " << *options_.record << "\n";
        }
    }
    return status;
}

}  // namespace

int runDesktopWindow(const CommandLineOptions& options, const AppFactory& makeApp, std::ostream& out,
                     std::ostream& err) {
    // The app lives on the stack, so its destructor closes the window and SDL after run has
    // returned, whichever way the run ended.
    DesktopApp app(options, out);
    return app.run(makeApp, err);
}

FrontEnd desktopFrontEnd() {
    FrontEnd frontEnd;
    // The snapshot writer and the picture installer are given the same shared rendering object,
    // which stays alive as long as either holds on to it. The window function is only stored here,
    // so building the front end does not start SDL.
    auto rendering = std::make_shared<HeadlessRendering>();
    frontEnd.snapshots = makeHeadlessSnapshotWriter(rendering);
    frontEnd.installPictures = makeHeadlessPictureInstaller(rendering);
    frontEnd.window = runDesktopWindow;
    return frontEnd;
}

}  // namespace vantiro
