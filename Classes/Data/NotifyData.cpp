/*
 * Copies one notice row into plain fields; the two texts are stored as read, not yet formatted.
 */
#include "Data/NotifyData.h"

#include "Base/Common.h"
#include "Data/DataRow.h"

NotifyData::NotifyData(DataRow& row)
    : type(row.GetInt(TableKey::NotifyType)),
      showType(row.GetInt(TableKey::NotifyShowType)),
      title(row.GetString(TableKey::NotifyTitle)),
      description(row.GetString(TableKey::NotifyDescription)) {}
