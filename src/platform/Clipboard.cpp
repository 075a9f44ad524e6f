#include "platform/Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Desktop.h"

// Last, because it defines `min` and `max` as macros.
#include <X11/Xlibint.h>

namespace Kv::Platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kPastePatience(1);
/// In units of four bytes.
constexpr long kLongestPaste = 1 << 18;
constexpr int kByteFormat = 8;
constexpr int kAtomFormat = 32;

/// A connection of its own, so that SDL's event queue is left alone, with a hidden window to exchange data through.
class Connection {
public:
    static std::unique_ptr<Connection> Open() {
        Display* display = XOpenDisplay(nullptr);
        return display ? std::make_unique<Connection>(display) : nullptr;
    }

    explicit Connection(Display* opened)
        : display(opened),
          window(XCreateSimpleWindow(opened, XDefaultRootWindow(opened), 0, 0, 1, 1, 0, 0, 0)),
          clipboard(XInternAtom(opened, "CLIPBOARD", False)),
          targets(XInternAtom(opened, "TARGETS", False)),
          utf8(XInternAtom(opened, "UTF8_STRING", False)) {
        // The other program may vanish, or name things that do not exist. Xlib would end the game for that.
        for (const int error : {BadWindow, BadAtom, BadAlloc, BadLength}) {
            XESetWireToError(display, error, [](Display*, XErrorEvent*, xError*) { return False; });
        }
    }
    ~Connection() { XCloseDisplay(display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Nothing once `timeoutMs` (-1 for no limit) pass in silence, or when `stopSignal` becomes readable.
    std::optional<XEvent> NextEvent(int timeoutMs, int stopSignal = -1) const {
        while (XPending(display) == 0) {
            pollfd sources[] = {{XConnectionNumber(display), POLLIN, 0}, {stopSignal, POLLIN, 0}};
            if (poll(sources, std::size(sources), timeoutMs) == 0 || sources[1].revents != 0) return std::nullopt;
        }
        XEvent event;
        XNextEvent(display, &event);
        return event;
    }

    Display* const display;
    const Window window;
    const Atom clipboard, targets, utf8;
};

/// On X11 a copied text stays with the program that copied it. A thread hands it out, so that other programs get
/// their answer while the game is busy or minimised.
class Offer {
public:
    Offer(std::unique_ptr<Connection> owner, std::string text)
        : _x(std::move(owner)), _text(std::move(text)), _thread([this] { Serve(); }) {}
    ~Offer() {
        eventfd_write(_stopSignal, 1);
        _thread.join();
        close(_stopSignal);
    }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    Window OwnerWindow() const { return _x->window; }
    const std::string& Text() const { return _text; }

private:
    void Serve() const {
        while (const std::optional<XEvent> event = _x->NextEvent(-1, _stopSignal)) {
            if (event->type == SelectionClear) return;
            if (event->type == SelectionRequest) Answer(event->xselectionrequest);
        }
    }

    void Answer(const XSelectionRequestEvent& request) const {
        const Atom property = request.property != None ? request.property : request.target;

        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = Deliver(request.target, request.requestor, property) ? property : None;
        XSendEvent(_x->display, request.requestor, False, NoEventMask, &reply);
    }

    bool Deliver(Atom target, Window to, Atom property) const {
        const auto store = [&](Atom type, int format, const auto& items) {
            XChangeProperty(_x->display, to, property, type, format, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
        };

        const std::vector<Atom> offered = Targets();
        if (std::ranges::find(offered, target) == offered.end()) return false;
        if (target == _x->targets) {
            store(XA_ATOM, kAtomFormat, offered);
        } else {
            store(target, kByteFormat, _text);
        }
        return true;
    }

    std::vector<Atom> Targets() const {
        std::vector<Atom> targets = {_x->targets, _x->utf8};
        // STRING is Latin-1, which agrees with UTF-8 on ASCII only.
        if (std::ranges::all_of(_text, [](unsigned char byte) { return byte < 0x80; })) targets.push_back(XA_STRING);
        return targets;
    }

    const std::unique_ptr<Connection> _x;
    const std::string _text;
    const int _stopSignal = eventfd(0, EFD_CLOEXEC);
    std::thread _thread;
};

std::unique_ptr<Offer> offer;
std::string textWithoutX11;

/// Asks the owner to put its text into the window's property named like the selection.
bool RequestText(const Connection& x, Atom target, Clock::time_point deadline) {
    XConvertSelection(x.display, x.clipboard, target, x.clipboard, x.window, CurrentTime);
    while (Clock::now() < deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const std::optional<XEvent> event = x.NextEvent(static_cast<int>(left.count() > 0 ? left.count() : 0));
        if (event && event->type == SelectionNotify) return event->xselection.property != None;
    }
    return false;
}

/// Empty for a text that is too long to arrive in one piece.
std::string DeliveredText(const Connection& x) {
    Atom type = None;
    int format = 0;
    unsigned long length = 0;
    unsigned long bytesLeft = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x.display, x.window, x.clipboard, 0, kLongestPaste, False, AnyPropertyType, &type, &format,
                       &length, &bytesLeft, &data);
    if (!data) return {};

    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    return format == kByteFormat && bytesLeft == 0 ? std::string(data, data + length) : std::string();
}

}  // namespace

bool SetClipboardText(const std::string& text) {
    if (!SdlDrawsOnX11()) {
        textWithoutX11 = text;
        return true;
    }

    std::unique_ptr<Connection> x = Connection::Open();
    if (!x) return false;
    XSetSelectionOwner(x->display, x->clipboard, x->window, CurrentTime);
    if (XGetSelectionOwner(x->display, x->clipboard) != x->window) return false;

    offer = std::make_unique<Offer>(std::move(x), text);
    return true;
}

std::string GetClipboardText() {
    if (!SdlDrawsOnX11()) return textWithoutX11;

    const std::unique_ptr<Connection> x = Connection::Open();
    if (!x) return {};
    if (offer && XGetSelectionOwner(x->display, x->clipboard) == offer->OwnerWindow()) return offer->Text();

    const Clock::time_point deadline = Clock::now() + kPastePatience;
    const bool delivered = RequestText(*x, x->utf8, deadline) || RequestText(*x, XA_STRING, deadline);
    return delivered ? DeliveredText(*x) : std::string();
}

void ReleaseClipboard() {
    offer.reset();
}

}  // namespace Kv::Platform
