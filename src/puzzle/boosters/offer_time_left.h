// An offer's time left as the shop writes it: days, hours and minutes above two days, else the whole
// hours with minutes and seconds, so a 48-hour offer reads "47:59:59" on its first day.
#pragma once

#include <cstdint>
#include <string>

std::string OfferTimeLeftText(int64_t seconds);
