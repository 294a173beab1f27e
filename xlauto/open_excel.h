// The two functions XLAUTO offers beside VBA_Excel. Questions go through the prompter in place of an owner
// window. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "common/prompter.h"
#include "xlauto/vba_excel.h"

namespace xlauto {

// A new, empty sheet for an empty fileName. For the name of a missing file the question "Microsoft-Excel"
// whether it is to be made: Yes gives a new, unnamed sheet, No nothing. An existing workbook cannot be
// opened for filling: nothing.
std::unique_ptr<VBA_Excel> OpenExcel(common::Prompter& owner, const std::string& fileName);

// Whether an Excel the user works in is running: never, no Excel runs here.
bool IsExcelOpen();

}  // namespace xlauto
