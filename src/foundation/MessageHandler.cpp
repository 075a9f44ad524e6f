/*
 * Passes messages from a handler up through its parents until one takes them. Changes of parent
 * travel the same way, sent by the child and addressed to the parent through `p1`.
 */
#include "foundation/MessageHandler.h"

// Starts at 2, past the two built-in ids.
unsigned MessageHandler::_nextMSGID = MSGID_RemoveChild + 1;

MessageHandler::MessageHandler(MessageHandler* parent) {
    MessageHandler::SetParent(parent);
}

MessageHandler::~MessageHandler() {
    // Comes first, so that weak references to this handler have expired before the parent hears of
    // the removal. The parent still gets the raw pointer, but the derived parts of the child are
    // already destroyed by then.
    ExpireWeakReferences();
    MessageHandler::SetParent(nullptr);
}

void MessageHandler::SetParent(MessageHandler* parent) {
    // Must be sent before the link changes, since the message reaches the old parent by climbing
    // through it.
    if (HasParent()) SendMessage(MSGID_RemoveChild, GetParent(), this);
    _parentHandler = parent;
    if (HasParent()) SendMessage(MSGID_AddChild, GetParent(), this);
}

MessageHandler* MessageHandler::GetParent() {
    return _parentHandler;
}

bool MessageHandler::HasParent() {
    return GetParent() != nullptr;
}

bool MessageHandler::SendMessage(unsigned id, void* p1, void* p2, void* p3, void* p4) {
    if (OnMessage(id, p1, p2, p3, p4)) return true;
    // Climbs by recursion, so a chain of parents must never form a loop: a message that nobody
    // takes would go round without end.
    return HasParent() && GetParent()->SendMessage(id, p1, p2, p3, p4);
}

bool MessageHandler::OnMessage(unsigned id, void* p1, void* p2, void* /*p3*/, void* /*p4*/) {
    // A child offers the message to itself first; as `p1` names the parent, it declines here and
    // the message climbs on.
    if (p1 != this) return false;

    switch (id) {
        case MSGID_AddChild: OnAddChild(static_cast<MessageHandler*>(p2)); return true;
        case MSGID_RemoveChild: OnRemoveChild(static_cast<MessageHandler*>(p2)); return true;
        default: return false;
    }
}

unsigned MessageHandler::GetNextMSGID() {
    return _nextMSGID++;
}
