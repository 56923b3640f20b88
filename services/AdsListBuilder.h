#pragma once
// The advert list of a campaigns document: for each campaign in order, its text tips' translations with a text,
// then its video tips' translations with a link, then every image tip translation (also without a link).
#include "content/CampaignsUpdateData.h"
#include "services/AdsData.h"

AdsDataContainer BuildAdsList(const CampaignsUpdateData& document);
