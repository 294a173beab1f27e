#include "common/project/catalogue_use.h"

#include "common/tables/table_orders.h"

namespace common::project {

CatalogueUse::CatalogueUse(Prompter& owner, Context& context) : m_shared(context.tables.H_Server) {
  if (SERVER_OK(m_shared)) {
    m_table = m_shared.get();
    m_order = m_table->order();
    m_recno = m_table->recno();
  } else {
    m_own = OPEN_SERVER(owner, context, context.folders.data / "QOR.DBF");
    m_table = m_own.get();
  }
  if (m_table && !openIndex(owner, *m_table, "INPOS", true)) m_table = nullptr;
}

CatalogueUse::~CatalogueUse() {
  if (m_own || !SERVER_OK(m_shared)) return;
  m_shared->setOrder(m_order);
  m_shared->goTo(m_recno);
}

}  // namespace common::project
