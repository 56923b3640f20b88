#pragma once
// The campaigns document: the content server's answer and the stored campaigns copy. Texts without a value are written as null.
#include <optional>
#include <string>
#include <vector>

#include "content/CampaignData.h"

struct CampaignsUpdateData {
    std::vector<CampaignData> campaigns;

    template <class V> void Fields(V& v) {
        v("campaigns", campaigns);
    }
};
