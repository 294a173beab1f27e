/*
 * Owns the table writers of a run and wraps each in a callable for the page reader. The writers
 * share one context, and with it the tables, the mapping and the cancel flag. The callables refer
 * to the writers held here, so this object must outlive every PageWriters it has given out.
 */
#include "common/dataservice/writers/import_writers.h"

#include "common/dataservice/writers/article_writers.h"
#include "common/dataservice/writers/bill_writers.h"
#include "common/dataservice/writers/catalogue_writers.h"
#include "common/dataservice/writers/raw_material_writers.h"
#include "common/dataservice/writers/reference_writer.h"

namespace common::dataservice {
namespace {

template <typename Writer>
ObjectWriter bound(Writer& writer) {
  // The result of write is dropped, so a missing key row does not reach the page reader; a failed
  // append is reported through the context's cancel flag.
  return [&writer](const ObjectArray& object, const ObjectStatus& status) { writer.write(object, status); };
}

}  // namespace

ImportWriters::ImportWriters(WriterContext& context)
    : m_preTexts(std::make_unique<PreTextWriter>(context)),
      m_positions(std::make_unique<PositionWriter>(context)),
      m_positionRaw(std::make_unique<PositionRawMaterialWriter>(context)),
      m_groups(std::make_unique<GroupWriter>(context)),
      m_lines(std::make_unique<BillOfMaterialWriter>(context)),
      m_articles(std::make_unique<ArticleWriter>(context)),
      m_times(std::make_unique<ConstructionTimeWriter>(context)),
      m_references(std::make_unique<ReferenceWriter>(context)),
      m_articleRaw(std::make_unique<ArticleRawMaterialWriter>(context)),
      m_completion(std::make_unique<ArticleCompletionWriter>(context)),
      m_articleGroups(std::make_unique<ArticleGroupWriter>(context)) {}

// Defined here because unique_ptr needs the complete writer classes to delete them, and the header
// only declares them.
ImportWriters::~ImportWriters() = default;

// A further call gives new callables on the same writers, so state such as the kinds met so far
// carries over.
PageWriters ImportWriters::pageWriters() {
  PageWriters writers;
  writers.DBSCHREIBVORTEXT = bound(*m_preTexts);
  writers.DBSCHREIBQOR = bound(*m_positions);
  writers.DBSCHREIBQORZDATEN = bound(*m_positionRaw);
  writers.DBSCHREIBGRUPPEN = bound(*m_groups);
  writers.DBSCHREIBMATERIAL = bound(*m_lines);
  writers.DBSCHREIBELDANORM = bound(*m_articles);
  writers.DBSCHREIBBAUZEIT = bound(*m_times);
  writers.DBSCHREIBREFERENZ = bound(*m_references);
  writers.DBSCHREIBZDATEN = bound(*m_articleRaw);
  writers.DBSCHREIBELDANORM_PLUS = bound(*m_completion);
  writers.DBSCHREIBARTGRUP = bound(*m_articleGroups);
  return writers;
}

// The reference follows the list as further positions are written.
const std::vector<std::string>& ImportWriters::rawMaterialKinds() const { return m_positionRaw->kinds(); }

}  // namespace common::dataservice
