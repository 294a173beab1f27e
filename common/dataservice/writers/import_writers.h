// The table writers of one import run on its writer context, handed to the page reader as its PageWriters.
// Made after the tables are prepared and the mapping rows loaded; they live for the run (the position
// raw-material writer's _AROH starts empty). GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/dataservice/pages/page_reader.h"
#include "common/dataservice/writers/record_write_cycle.h"

namespace common::dataservice {

class PreTextWriter;
class PositionWriter;
class PositionRawMaterialWriter;
class GroupWriter;
class BillOfMaterialWriter;
class ArticleWriter;
class ConstructionTimeWriter;
class ReferenceWriter;
class ArticleRawMaterialWriter;
class ArticleCompletionWriter;
class ArticleGroupWriter;

class ImportWriters {
 public:
  // context must outlive the writers; its tables and mapping are read now.
  explicit ImportWriters(WriterContext& context);
  ~ImportWriters();
  ImportWriters(const ImportWriters&) = delete;
  ImportWriters& operator=(const ImportWriters&) = delete;

  // Every writer of the eleven, bound to this object.
  PageWriters pageWriters();

  // _AROH: the raw-material kinds met so far.
  const std::vector<std::string>& rawMaterialKinds() const;

 private:
  std::unique_ptr<PreTextWriter> m_preTexts;
  std::unique_ptr<PositionWriter> m_positions;
  std::unique_ptr<PositionRawMaterialWriter> m_positionRaw;
  std::unique_ptr<GroupWriter> m_groups;
  std::unique_ptr<BillOfMaterialWriter> m_lines;
  std::unique_ptr<ArticleWriter> m_articles;
  std::unique_ptr<ConstructionTimeWriter> m_times;
  std::unique_ptr<ReferenceWriter> m_references;
  std::unique_ptr<ArticleRawMaterialWriter> m_articleRaw;
  std::unique_ptr<ArticleCompletionWriter> m_completion;
  std::unique_ptr<ArticleGroupWriter> m_articleGroups;
};

}  // namespace common::dataservice
