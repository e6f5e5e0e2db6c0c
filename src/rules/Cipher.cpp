#include "rules/Cipher.h"

#include <array>

namespace {

constexpr int kFirstCode = 35;
constexpr int kLastCode = 126;
constexpr int kTableLength = kLastCode - kFirstCode + 1;  // 92

// Each table is a fixed permutation of the characters 35..126: position k holds
// the substitute of code 34 + k. They never change, or stored texts would no
// longer decipher.
constexpr const char* kTables[11] = {
    R"tbl(TqvFpM=YUHnaQDj#@%y(w49])c$^BSVg{3E_bC/`oPsZ[|X;6f5L~hR}O\?7dKG<>tmrk0x+:Wezl12&u*iI-8A',NJ.)tbl",
    R"tbl(Z5M'yn@%sa\<6`,&m#GQ=J)?XiB4+bK}k~Rvo0{hLS.N$UO/2fd-q3t8*eg>;c:xlE[w]Fj7TIH(AY^1_9WrVz|CDpuP)tbl",
    "",
    R"tbl(IQ52G{*-Nn/wdF@T>Dz;Vp]B1C<Ev_7LH6X&#OxojtW|k^`qMr%9=c3fs[+'bg(,P$J.YR4A0i?h8U~Zl:)SayK\e}um)tbl",
    "", "", "", "", "", "", "",
};

struct Substitution {
    std::array<char16_t, 257> forward{};  // 0 = no entry
    std::array<char16_t, 257> backward{}; // substitute -> lowest code it stands for
};

// The three tables are fixed, so their lookups are built once.
const Substitution& SubstitutionFor(int table)
{
    static const std::array<Substitution, 11> all = [] {
        std::array<Substitution, 11> built{};
        for (int slot = 0; slot < 11; ++slot) {
            const char* chars = kTables[slot];
            if (std::char_traits<char>::length(chars) != kTableLength)
                continue;
            for (int code = kFirstCode; code <= kLastCode; ++code) {
                const auto substitute = static_cast<char16_t>(static_cast<unsigned char>(chars[code - kFirstCode]));
                built[slot].forward[code] = substitute;
                if (built[slot].backward[substitute] == 0)
                    built[slot].backward[substitute] = static_cast<char16_t>(code);
            }
        }
        return built;
    }();
    static const Substitution empty{};
    if (table < 0 || table > 10)
        return empty;
    return all[table];
}

} // namespace

QString rtnCipher(const QString& text, int direction, int table)
{
    if (direction != 0 && direction != 1)
        return text;
    const Substitution& s = SubstitutionFor(table);
    const auto& lookup = direction == 0 ? s.forward : s.backward;
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code < lookup.size() && lookup[code] != 0)
            result += QChar(lookup[code]);
        else
            result += c;
    }
    return result;
}
