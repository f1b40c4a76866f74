// The campaign's one- and two-plane jobs, through the job of any size (general_check.h).
#pragma once

#include <cstdint>

// Prints its tables to standard output.
void RunGeneralCampaign(int jobs, std::uint64_t seed);
