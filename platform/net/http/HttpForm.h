#pragma once
// The parts of a multipart form POST, sent in the order they were added: text fields and files.
#include <string>
#include <vector>

namespace net {

class HttpForm {
public:
    struct Part {
        std::string name;
        std::string content;
        bool isFile = false;
        std::string fileName;     // files only
        std::string contentType;  // files only
    };

    void AddField(std::string name, std::string value);
    void AddFile(std::string name, std::string fileName, std::string bytes,
                 std::string contentType = "application/octet-stream");

    const std::vector<Part>& parts() const { return parts_; }

private:
    std::vector<Part> parts_;
};

}  // namespace net
