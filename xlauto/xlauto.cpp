// XLAUTO: the spreadsheet library that fills workbooks for the project output.
namespace xlauto {}
