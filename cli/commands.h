// The commands of quillon-cli, one function each.
#pragma once

#include "cli/common.h"

namespace quillon::cli {

// Each returns the exit status of the process and receives words already split by ParseArguments,
// so it checks their number and meaning itself before touching a file.
int Decode(const Arguments& arguments);
int Encode(const Arguments& arguments);
int Scenes(const Arguments& arguments);
int Page(const Arguments& arguments);
int Resave(const Arguments& arguments);
int Check(const Arguments& arguments);
int Preview(const Arguments& arguments);
int Layout(const Arguments& arguments);
int MissionCommand(const Arguments& arguments);
int Hog(const Arguments& arguments);

}  // namespace quillon::cli
