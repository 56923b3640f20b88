#pragma once
// A map from category name to a value that keeps its keys in insertion order, written as a JSON object in that
// order (the category order of the question file).
#include <string>
#include <utility>
#include <vector>

#include "platform/io/JsonFields.h"

template <class V>
struct CategoryMap {
    std::vector<std::pair<std::string, V>> entries;

    // The entry of `name`, made with `V{}` at the end when missing.
    V& operator[](const std::string& name) {
        if (V* value = Find(name)) return *value;
        return entries.emplace_back(name, V{}).second;
    }
    V* Find(const std::string& name) {
        for (auto& [key, value] : entries)
            if (key == name) return &value;
        return nullptr;
    }
};

namespace io::json_detail {
// Written only: reports leave the device and are never read back into this record.
template <class V>
struct Codec<CategoryMap<V>> {
    static Json Write(const CategoryMap<V>& map) {
        Json object = Json::object();
        for (const auto& [key, value] : map.entries) object[key] = Codec<V>::Write(value);
        return object;
    }
};
}  // namespace io::json_detail
