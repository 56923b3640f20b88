#pragma once
// A field that a file always holds as null: run-time references (a clip, a decoded picture) keep
// their key in the file but are never read from it.
#include "platform/io/JsonFields.h"

namespace io {

struct NullField {};

namespace json_detail {
template <> struct Codec<NullField> {
    static Json Write(const NullField&) { return nullptr; }
    static bool Read(const JsonNode&, NullField&, const JsonPath&, ReadContext&) { return true; }
};
}  // namespace json_detail

}  // namespace io
