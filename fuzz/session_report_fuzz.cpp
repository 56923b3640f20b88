// The session report's inputs: the progress records the master got from the room's devices and the category
// names of its question list. Nothing may crash, and the report built is written as JSON that parses.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "quiz/User.h"
#include "room/PeerRecordLimits.h"
#include "services/report/ReportStatistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> categories(input.ConsumeIntegralInRange<size_t>(0, 4));
    for (std::string& category : categories) category = input.ConsumeRandomLengthString(16);
    std::vector<std::shared_ptr<User>> records;
    while (input.remaining_bytes() > 0 && records.size() < 8) {
        auto record = std::make_shared<User>();
        if (io::FromJson(input.ConsumeRandomLengthString(), *record, room::PeerRecordOptions()))
            records.push_back(std::move(record));
        else if (input.ConsumeBool())
            records.push_back(nullptr);
    }
    GeneralStatReport report;
    reporting::FillStatistics(report, records, categories, "01:02", input.ConsumeBool());
    if (!io::ParseJson(io::ToJson(report, true))) std::abort();
    return 0;
}
