#include "foundation/Weak.h"

namespace Kv {

void LifeToken::Release() {
    if (_holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Watchable::~Watchable() {
    ExpireWeakReferences();
    if (LifeToken* token = _token) token->Release();
}

void Watchable::ExpireWeakReferences() {
    _expired = true;
    if (LifeToken* token = _token) token->alive = false;
}

LifeToken* Watchable::MakeToken() const {
    auto* made = new LifeToken(!_expired);
    // Another thread may have been quicker.
    LifeToken* earlier = nullptr;
    if (_token.compare_exchange_strong(earlier, made)) return made;

    delete made;
    return earlier;
}

}  // namespace Kv
