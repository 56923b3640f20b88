#pragma once
// A prize won on the bonus wheel, as uploaded to the prize endpoint.
#include <string>

struct Reward {
    std::string date;
    std::string receiverEmail;
    std::string name;
    std::string email;
    std::string reward;
};
