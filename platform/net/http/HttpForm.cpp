#include "platform/net/http/HttpForm.h"

namespace net {

void HttpForm::AddField(std::string name, std::string value) {
    parts_.push_back({std::move(name), std::move(value), false, {}, {}});
}

void HttpForm::AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType) {
    parts_.push_back({std::move(name), std::move(bytes), true, std::move(fileName), std::move(contentType)});
}

}  // namespace net
