#pragma once

#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Weak.h"

/// A link in a chain along which a message climbs until somebody handles it. For the main thread.
class KORVANE_API MessageHandler : public Debug, public virtual Kv::Watchable {
public:
    /// Sent with the parent in `p1` and the child in `p2`.
    static constexpr unsigned MSGID_AddChild = 0;
    static constexpr unsigned MSGID_RemoveChild = 1;

    MessageHandler() = default;
    explicit MessageHandler(MessageHandler* parent);
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;
    ~MessageHandler() override;

    /// Tells the old parent of the removal, then the new one of the addition, even when they are the same. The parent
    /// is not owned, and is forgotten when it dies.
    virtual void SetParent(MessageHandler* parent);
    virtual MessageHandler* GetParent();
    virtual bool HasParent();

    /// Offers the message to `OnMessage` here, then up the chain. False when nobody took it.
    virtual bool SendMessage(unsigned id, void* p1 = nullptr, void* p2 = nullptr, void* p3 = nullptr,
                             void* p4 = nullptr);
    /// True takes the message. An override passes on what it does not know, so that the two child hooks are called.
    virtual bool OnMessage(unsigned id, void* p1, void* p2, void* p3, void* p4);
    virtual void OnAddChild(MessageHandler* /*child*/) {}
    virtual void OnRemoveChild(MessageHandler* /*child*/) {}

    /// A fresh id for a message of the game's own.
    static unsigned GetNextMSGID();

protected:
    static unsigned _nextMSGID;

private:
    Kv::Weak<MessageHandler> _parentHandler;
};
