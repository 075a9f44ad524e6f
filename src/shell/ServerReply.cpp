#include "shell/ServerReply.h"

#include <algorithm>
#include <vector>

#include "foundation/StringUtils.h"

namespace Kv {
namespace {

constexpr char16_t kFieldSeparator[] = u"*";
constexpr std::u16string_view kPromotion = u"promo*";
constexpr std::u16string_view kNews = u"news*";
constexpr std::u16string_view kRequiredUpdate = u"oof*";
constexpr std::u16string_view kOptionalUpdate = u"ood*";

bool Holds(std::u16string_view reply, std::u16string_view marker) {
    return reply.find(marker) != std::u16string_view::npos;
}

ReplyKind KindOfUpdate(std::u16string_view reply) {
    if (Holds(reply, kRequiredUpdate)) return ReplyKind::RequiredUpdate;
    return Holds(reply, kOptionalUpdate) ? ReplyKind::OptionalUpdate : ReplyKind::None;
}

}  // namespace

ReplyKind KindOfReply(std::u16string_view reply) {
    if (Holds(reply, kPromotion)) return ReplyKind::Promotion;
    return Holds(reply, kNews) ? ReplyKind::News : KindOfUpdate(reply);
}

std::u16string NewsOfReply(std::u16string_view reply) {
    const std::vector<std::u16string> fields = Split(reply, kFieldSeparator);
    return fields.size() > 2 ? fields[1] : std::u16string(reply.substr(std::min(kNews.size(), reply.size())));
}

Offer OfferOfReply(std::u16string_view reply) {
    const std::vector<std::u16string> fields = Split(reply, kFieldSeparator);

    // A promotion's text may well end in "good" or "proof".
    const ReplyKind update = reply.starts_with(kPromotion) ? ReplyKind::None : KindOfUpdate(reply);
    if (update != ReplyKind::None) return {update, fields[1], fields.size() > 3 ? fields[2] : u""};

    if (fields.size() > 2) return {ReplyKind::Promotion, fields[2], fields[1]};
    return {ReplyKind::Promotion, u"", fields.empty() ? u"" : fields.back()};
}

bool IsWebAddress(std::u16string_view address) {
    constexpr std::u16string_view kSecure = u"https://";

    std::u16string start(address.substr(0, kSecure.size()));
    StringUtils::ToLower(start);
    return start.starts_with(u"http://") || start == kSecure;
}

bool IsPlainWebAddress(std::u16string_view address) {
    // An address is narrowed before it is used, so only the low byte of each unit counts.
    const auto isPlain = [](unsigned char byte) { return byte > ' ' && byte != '\x7F' && byte != '"' && byte != '\''; };
    return IsWebAddress(address) && std::ranges::all_of(address, isPlain);
}

}  // namespace Kv
