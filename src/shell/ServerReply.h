#pragma once

#include <string>
#include <string_view>

// The text that the update server answers with. Its fields are separated by "*":
//
//     promo*TEXT*ADDRESS*     a promotion
//     news*TEXT*              a line of news for the menu
//     oof*ADDRESS*TEXT*       a required update
//     ood*ADDRESS*TEXT*       an optional update
//
// It arrives over plain HTTP, so nothing in it is to be trusted.
namespace Kv {

enum class ReplyKind { None, Promotion, News, RequiredUpdate, OptionalUpdate };

/// The first kind, in the order above, whose marker occurs anywhere in the reply.
ReplyKind KindOfReply(std::u16string_view reply);
std::u16string NewsOfReply(std::u16string_view reply);

struct Offer {
    /// An update when the reply holds the marker of one and does not begin as a promotion; otherwise a promotion.
    ReplyKind kind = ReplyKind::Promotion;
    std::u16string address;
    std::u16string text;
};

Offer OfferOfReply(std::u16string_view reply);

/// Whether it is an http or https address, which the desktop shows in a browser and never runs.
bool IsWebAddress(std::u16string_view address);
/// A web address without blanks, quotes or control characters, which is safe in a command line.
bool IsPlainWebAddress(std::u16string_view address);

}  // namespace Kv
