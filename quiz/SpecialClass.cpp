/*
 * Filters text by explicit ASCII ranges, so the locale plays no part and other bytes drop out:
 * "Room #1.a" becomes "Room1.a".
 */
#include "quiz/SpecialClass.h"

std::string SpecialClass::RemoveSpecialCharacters(std::string_view str) {
    std::string kept;
    for (unsigned char c : str) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || digit || c == '_' || c == '.') kept.push_back(static_cast<char>(c));
    }
    return kept;
}
