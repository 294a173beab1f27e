// The local date of the machine, for the article readers' prices without a date.
#pragma once

#include "common/strings/date.h"

namespace common::import {

Date localToday();

}  // namespace common::import
