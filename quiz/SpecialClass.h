#pragma once
// Text routines shared by the game.
#include <string>
#include <string_view>

struct SpecialClass {
    // Keeps ASCII letters, digits, '_' and '.', in their order; turns a room name into a channel name.
    static std::string RemoveSpecialCharacters(std::string_view str);
};
