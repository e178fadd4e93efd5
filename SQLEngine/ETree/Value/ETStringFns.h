// ETStringFns: the string scalar functions. Most have a narrow form (S = std::string: the bytes of
// CHAR, VARCHAR and LONGVARCHAR values) and a wide form (S = orvex_wstring: WCHAR values decoded to
// UTF-16); the factory picks one by the width of a type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// A string argument in the units its form counts. Narrow text in UTF-8 and wide text (UTF-16) count
// characters, so that no position or length ever splits one (a surrogate pair is one character);
// narrow text in a single-byte encoding counts bytes.
template <class S>
class ETText;

template <>
class ETText<std::string> {
public:
    ETText() = default;
    ETText(std::string bytes, bool countsCharacters) : m_bytes(std::move(bytes)), m_utf8(countsCharacters) {}

    std::size_t Length() const;
    // The byte offset of unit index, the end for an index at or past it.
    std::size_t Offset(std::size_t index) const;
    // count units from index, both clamped to the text.
    ETText Slice(std::size_t index, std::size_t count) const;
    // The unit index of what's first occurrence at or after unit index from; npos for none. An empty
    // what is found at from.
    std::size_t Find(const ETText& what, std::size_t from) const;
    void Append(const ETText& other) { m_bytes += other.m_bytes; }
    bool IsEmpty() const { return m_bytes.empty(); }
    std::size_t Size() const { return m_bytes.size(); }
    const std::string& Bytes() const { return m_bytes; }
    std::string& Bytes() { return m_bytes; }
    bool CountsCharacters() const { return m_utf8; }

private:
    std::string m_bytes;
    bool m_utf8 = false;
};

// The same questions as the narrow form, in characters of UTF-16 code units.
template <>
class ETText<Support::orvex_wstring> {
public:
    ETText() = default;
    explicit ETText(std::u16string units) : m_units(std::move(units)) {}

    std::size_t Length() const;
    // The code-unit offset of character index, the end for an index at or past it.
    std::size_t Offset(std::size_t index) const;
    ETText Slice(std::size_t index, std::size_t count) const;
    std::size_t Find(const ETText& what, std::size_t from) const;
    void Append(const ETText& other) { m_units += other.m_units; }
    bool IsEmpty() const { return m_units.empty(); }
    std::size_t Size() const { return m_units.size() * 2; }
    const std::u16string& Units() const { return m_units; }
    std::u16string& Units() { return m_units; }

private:
    std::u16string m_units;
};

namespace ETString {

// The argument's value in the form's units, decoded from the encoding its type records.
ETText<std::string> ReadNarrow(Support::SqlData& data);
ETText<Support::orvex_wstring> ReadWide(Support::SqlData& data);
// Writes the piece of a value that the request asks for into the result's cell: from its byte offset,
// at most its size in bytes, a character cut where they end; true while more of the value follows.
// bytes are in the encoding of the result's cell.
bool WritePiece(const char* bytes, std::size_t size, ETDataRequest& request);
// Cuts the whole value just written into the request's cell down to the piece the request asks for;
// true while more of the value follows. Values of a fixed size and NULL stay as they are.
bool ServePieceOfWhole(ETDataRequest& request);
bool Write(const ETText<std::string>& text, ETDataRequest& request);
bool Write(const ETText<Support::orvex_wstring>& text, ETDataRequest& request);
// Raises ScalarFnRangeError naming the function when a value of that many characters is longer than
// the result's type is described with.
void CheckDescribedLength(uint64_t characters, const ETDataRequest& request, const char16_t* function);

// Raises ScalarFnRangeError naming the function when a result of size bytes cannot be held by a
// cell.
void CheckResultSize(uint64_t size, const char16_t* function);

// count clamped to 0..limit.
inline std::size_t Clamp(int64_t count, std::size_t limit) {
    return count <= 0 ? 0 : (static_cast<uint64_t>(count) >= limit ? limit : static_cast<std::size_t>(count));
}

// The code of a character for ASCII: its code point below 256, else 63 ('?').
int32_t AsciiCode(const ETText<std::string>& text);
int32_t AsciiCode(const ETText<Support::orvex_wstring>& text);

// Case maps of the root locale, whatever the process's default locale says.
bool WriteCaseMapped(Support::SqlData& argument, bool upper, ETDataRequest& request);

// The four-character code; raises InvalidArgForSoundExFn for a byte outside 7-bit ASCII.
std::string SoundEx(const std::string& bytes);

// Characters but trailing blanks: 0x20 bytes in the narrow form, spaces and tabs in the wide form.
int32_t LengthWithoutTrailingBlanks(const ETText<std::string>& text);
int32_t LengthWithoutTrailingBlanks(const ETText<Support::orvex_wstring>& text);

template <class S>
ETText<S> Read(Support::SqlData& data) {
    if constexpr (std::is_same_v<S, std::string>) {
        return ReadNarrow(data);
    } else {
        return ReadWide(data);
    }
}

}  // namespace ETString

// A string function whose value follows from its arguments, any NULL one giving NULL. Op names the
// class in logs (kLogName) and computes (Compute, given this node and the result request).
template <class Op, class S, class... T>
class ETStringFnT final : public ETArgumentFnT<T...> {
public:
    using ETArgumentFnT<T...>::ETArgumentFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(Op::kLogName); }

    bool RetrieveData(ETDataRequest& request) override {
        if (!this->RetrieveArguments()) {
            return ETScalarFn::WriteNull(request);
        }
        return Op::Compute(*this, request);
    }

    ETText<S> Text(std::size_t index) { return ETString::Read<S>(this->Data(index)); }
    int32_t Int(std::size_t index) { return *static_cast<int32_t*>(this->Data(index).GetBuffer()); }
    Support::SqlData& Cell(std::size_t index) { return this->Data(index); }
};

namespace ETString {

struct AsciiOp {
    static constexpr const char16_t* kLogName = u"ETAsciiFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        if (text.IsEmpty()) {
            return ETScalarFn::WriteNull(request);
        }
        return ETScalarFn::WriteFixed(request, AsciiCode(text));
    }
};

struct LeftOp {
    static constexpr const char16_t* kLogName = u"ETLeftFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        return Write(text.Slice(0, Clamp(fn.Int(1), text.Length())), request);
    }
};

struct RightOp {
    static constexpr const char16_t* kLogName = u"ETRightFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        const std::size_t count = Clamp(fn.Int(1), text.Length());
        return Write(text.Slice(text.Length() - count, count), request);
    }
};

struct Substring2Op {
    static constexpr const char16_t* kLogName = u"ETSubstring2Fn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        const std::size_t start = Clamp(int64_t{fn.Int(1)} - 1, text.Length());
        return Write(text.Slice(start, text.Length() - start), request);
    }
};

struct Substring3Op {
    static constexpr const char16_t* kLogName = u"ETSubstring3Fn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        const std::size_t start = Clamp(int64_t{fn.Int(1)} - 1, text.Length());
        return Write(text.Slice(start, Clamp(fn.Int(2), text.Length() - start)), request);
    }
};

struct InsertOp {
    static constexpr const char16_t* kLogName = u"ETInsertFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        const auto insertion = fn.Text(3);
        const std::size_t start = Clamp(int64_t{fn.Int(1)} - 1, text.Length());
        const std::size_t removed = Clamp(fn.Int(2), text.Length() - start);
        CheckResultSize(uint64_t{text.Size()} + insertion.Size(), u"INSERT");
        auto result = text.Slice(0, start);
        result.Append(insertion);
        result.Append(text.Slice(start + removed, text.Length()));
        return Write(result, request);
    }
};

template <int kArguments>
struct LocateOp {
    static constexpr const char16_t* kLogName = kArguments == 2 ? u"ETLocate2Fn" : u"ETLocate3Fn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto sought = fn.Text(0);
        const auto searched = fn.Text(1);
        const int64_t start = kArguments == 2 ? 1 : fn.Int(2);
        // A start past the position after the last character finds nothing, not even an empty text:
        // an answer below start would name a place the search never looked at.
        const std::size_t found = start - 1 > static_cast<int64_t>(searched.Length())
                                      ? std::string::npos
                                      : searched.Find(sought, Clamp(start - 1, searched.Length()));
        return ETScalarFn::WriteFixed(
            request, found == std::string::npos ? int32_t{0} : static_cast<int32_t>(found + 1));
    }
};

struct LengthOp {
    static constexpr const char16_t* kLogName = u"ETLengthFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        return ETScalarFn::WriteFixed(request, LengthWithoutTrailingBlanks(fn.Text(0)));
    }
};

template <bool kUpper>
struct CaseOp {
    static constexpr const char16_t* kLogName = kUpper ? u"ETUCaseFn" : u"ETLCaseFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        return WriteCaseMapped(fn.Cell(0), kUpper, request);
    }
};

struct ReplaceOp {
    static constexpr const char16_t* kLogName = u"ETReplaceFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        const auto from = fn.Text(1);
        const auto to = fn.Text(2);
        if (from.IsEmpty()) {
            return Write(text, request);
        }
        // Empty but of the argument's kind, so that its length counts characters as the argument's does.
        auto result = text.Slice(0, 0);
        std::size_t position = 0;
        for (std::size_t found = text.Find(from, 0); found != std::string::npos;
             found = text.Find(from, position)) {
            result.Append(text.Slice(position, found - position));
            result.Append(to);
            position = found + from.Length();
            CheckResultSize(result.Size(), u"REPLACE");
        }
        result.Append(text.Slice(position, text.Length()));
        CheckResultSize(result.Size(), u"REPLACE");
        CheckDescribedLength(result.Length(), request, u"REPLACE");
        return Write(result, request);
    }
};

struct SoundExOp {
    static constexpr const char16_t* kLogName = u"ETSoundExFn";
    template <class Fn>
    static bool Compute(Fn& fn, ETDataRequest& request) {
        const auto text = fn.Text(0);
        if constexpr (std::is_same_v<decltype(text), const ETText<std::string>>) {
            return Write(ETText<std::string>(SoundEx(text.Bytes()), false), request);
        } else {
            const std::string bytes =
                Support::orvex_wstring(text.Units()).GetAsEncodedString(Support::ENC_UTF8);
            return Write(ETText<std::string>(SoundEx(bytes), false), request);
        }
    }
};

}  // namespace ETString

template <class S>
using ETAsciiFn = ETStringFnT<ETString::AsciiOp, S, ETCharArg>;
template <class S>
using ETInsertFn = ETStringFnT<ETString::InsertOp, S, ETCharArg, int32_t, int32_t, ETCharArg>;
template <class S>
using ETLCaseFn = ETStringFnT<ETString::CaseOp<false>, S, ETCharArg>;
template <class S>
using ETUCaseFn = ETStringFnT<ETString::CaseOp<true>, S, ETCharArg>;
template <class S>
using ETLeftFn = ETStringFnT<ETString::LeftOp, S, ETCharArg, int32_t>;
template <class S>
using ETRightFn = ETStringFnT<ETString::RightOp, S, ETCharArg, int32_t>;
template <class S>
using ETLengthFn = ETStringFnT<ETString::LengthOp, S, ETCharArg>;
template <class S>
using ETLocate2Fn = ETStringFnT<ETString::LocateOp<2>, S, ETCharArg, ETCharArg>;
template <class S>
using ETLocate3Fn = ETStringFnT<ETString::LocateOp<3>, S, ETCharArg, ETCharArg, int32_t>;
template <class S>
using ETReplaceFn = ETStringFnT<ETString::ReplaceOp, S, ETCharArg, ETCharArg, ETCharArg>;
template <class S>
using ETSoundExFn = ETStringFnT<ETString::SoundExOp, S, ETCharArg>;
template <class S>
using ETSubstring2Fn = ETStringFnT<ETString::Substring2Op, S, ETCharArg, int32_t>;
template <class S>
using ETSubstring3Fn = ETStringFnT<ETString::Substring3Op, S, ETCharArg, int32_t, int32_t>;

// LTRIM and RTRIM. The narrow form skips bytes 0x09 to 0x0D and 0x20 and serves the rest in the
// pieces the request asks for; the wide form removes spaces and tabs only.
template <class S, bool kLeft>
class ETTrimFn final : public ETUnaryFnT<ETCharArg> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override {
        return Support::orvex_wstring(kLeft ? u"ETLTrimFn" : u"ETRTrimFn");
    }
    bool RetrieveData(ETDataRequest& request) override;
};
template <class S>
using ETLTrimFn = ETTrimFn<S, true>;
template <class S>
using ETRTrimFn = ETTrimFn<S, false>;

// CHAR(n): the character n for n in 0..255, NULL otherwise; in a UTF-8 result it is encoded whole.
class ETCharFn final : public ETUnaryFnT<int32_t> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

// CONCAT(a, b): the bytes of a, then those of b, without re-encoding.
class ETConcatFn final : public ETBinaryFnT<ETCharArg, ETCharArg> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

// REPEAT(s, n): n copies of s's bytes; NULL for a negative n.
class ETRepeatFn final : public ETBinaryFnT<ETCharArg, int32_t> {
public:
    using ETArgumentFnT::ETArgumentFnT;
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

// SPACE(n): n spaces, n clamped to 0..255, in the result's encoding; served in the pieces the
// request asks for. The spaces are encoded once, when the node is built.
class ETSpaceFn final : public ETUnaryFnT<int32_t> {
public:
    ETSpaceFn(const ETArgumentTypes& argumentTypes, Support::AutoPtr<ETValueList> arguments,
              Support::EncodingType encoding);
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    std::string m_spaces;
    std::size_t m_spaceSize;
};

}  // namespace Orvex::SQLEngine
