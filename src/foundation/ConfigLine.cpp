#include "foundation/ConfigLine.h"

namespace Kv {

ConfigLine ParseConfigLine(std::u16string_view line) {
    line = line.substr(0, line.find(u'#'));
    if (line.empty() || line.front() == u';') return {};
    if (line.front() == u'[') return {ConfigLine::Kind::Header, line.substr(1, line.find(u']') - 1), {}};

    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return {ConfigLine::Kind::Bare, line, {}};
    return {ConfigLine::Kind::Entry, line.substr(0, equals), line.substr(equals + 1)};
}

}  // namespace Kv
