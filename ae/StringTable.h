// The module-wide table of fixed texts behind About and the dependency report. Each effect
// defines its own table; the framework takes texts straight from their records.
#pragma once

#include "HostApi.h"

namespace zqf {

enum StrID { StrID_NONE, StrID_Name, StrID_Description, StrID_AllDependencies, StrID_NUMTYPES };

struct TableString {
    A_u_long index;
    A_char str[256];
};

}  // namespace zqf
