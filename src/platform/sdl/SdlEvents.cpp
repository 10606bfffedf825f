#include "platform/sdl/SdlEvents.hpp"

namespace md {

Key keyFromSdl(SDL_Scancode k) {
    // By position, not by the letter the layout prints on it: W and S stay under
    // the left hand on AZERTY. SDL names scancodes as the US keys they sit under,
    // as scripts name keys, so one table serves both.
    return k == SDL_SCANCODE_UNKNOWN ? Key::Unknown : keyFromName(SDL_GetScancodeName(k));
}

bool isFullscreenToggle(const SDL_Keysym& k) {
    const bool enter = k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER;
    return k.scancode == SDL_SCANCODE_F11 || (enter && (k.mod & KMOD_ALT));
}

bool SdlEvents::pump(Input& in) {
    const Input::Warp warp = in.takeWarp();
    if (warp.pending)
        SDL_WarpMouseInWindow(w_, static_cast<int>(warp.x), static_cast<int>(warp.y));
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        open = handle(e, in) && open;
    return open;
}

bool SdlEvents::handle(const SDL_Event& e, Input& in) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        return e.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
        // The window's own keys never reach the game: Alt+Enter must not start a run.
        if (isFullscreenToggle(e.key.keysym)) {
            swallowed_.insert(e.key.keysym.scancode);
            if (!e.key.repeat)
                toggleFullscreen();
            break;
        }
        // An OS repeat must not bring back a key the game cleared.
        if (!e.key.repeat)
            in.keyDown(keyFromSdl(e.key.keysym.scancode));
        break;
    case SDL_KEYUP:
        if (swallowed_.erase(e.key.keysym.scancode))
            break;
        in.keyUp(keyFromSdl(e.key.keysym.scancode));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            in.pointerTo(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        in.pointerTo(e.button.x, e.button.y);
        e.type == SDL_MOUSEBUTTONDOWN ? in.mouseDown() : in.mouseUp();
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, in);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        pads_.added(e.cdevice.which, in);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        pads_.removed(e.cdevice.which, in);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        pads_.button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, in);
        break;
    case SDL_CONTROLLERAXISMOTION:
        pads_.axis(e.caxis.which, e.caxis.axis, e.caxis.value, in);
        break;
    default:
        break;
    }
    return true;
}

void SdlEvents::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(w_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(w_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlEvents::finger(const SDL_TouchFingerEvent& f, Input& in) {
    if (f.type == SDL_FINGERDOWN && !finger_)
        finger_ = f.fingerId;
    if (!finger_ || *finger_ != f.fingerId)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(w_, &w, &h);
    in.pointerTo(double(f.x) * w, double(f.y) * h);
    if (f.type == SDL_FINGERDOWN)
        in.mouseDown();
    else if (f.type == SDL_FINGERUP) {
        in.mouseUp();
        finger_.reset();
    }
}

} // namespace md
