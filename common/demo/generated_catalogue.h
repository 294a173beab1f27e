// A generated catalogue of any size, for benchmarks and load tests: positions with texts of a few hundred
// characters (every third with a pre-text of VORTEXT.DBF, every third with one of its own) and bills of material of
// every line kind against a large article table of the publisher "DXL ". Every line finds its article,
// reference and construction time when evaluated for "DXL "; calling lines carry their call quantity, so
// an evaluation writes nothing into MATERIAL.DBF. Deterministic: the same size gives the same tables.
#pragma once

#include <cstdint>

#include "common/context.h"
#include "common/prompter.h"

namespace common::demo {

struct GeneratedCatalogueSize {
  std::uint32_t positions = 20000;
  std::uint32_t linesPerPosition = 8;  // per 8 lines: 4 by GTIN, 2 by reference, 1 raw material, 1 call
  std::uint32_t articles = 1000000;    // every 20th with a raw-material record
  std::uint32_t otherArticles = 0;     // articles of "GH01" after those of "DXL ", used by no bill
};

// Writes the catalogue tables and their index files into the context's data folder (created when
// missing), replacing closed tables of the same names. False after the error box of the first failure.
bool buildGeneratedCatalogue(Prompter& owner, Context& context, const GeneratedCatalogueSize& size);

}  // namespace common::demo
