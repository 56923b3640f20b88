#pragma once
// Builds and posts the session report. The report itself comes with the report work; for now the
// master's trigger reaches this component, which logs it.
#include <string>

#include "platform/engine/Component.h"

class PostDataCtrl : public engine::Component {
public:
    void CreateUserReports();
    void POST(const std::string& address);
};
