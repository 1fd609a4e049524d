// The one guard of work areas: tables and queries opened for one operation are closed, and the caller's
// area selected again, whichever way the operation ends.
#include "platform/data/Areas.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/WorkArea.h"

namespace platform {

bool KontekstZbioru::otworz(std::string_view aliasOrPath) {
  zamknij();
  const int area = OtworzZbior(aliasOrPath);
  if (area <= 0) return false;
  area_ = area;
  return true;
}

bool KontekstZbioru::otworz(std::string_view table, int order, int year) {
  const std::string name(table);
  if (!otworz(year > 0 ? data::CurrentRoot() + std::to_string(year) + "/" + name : name)) return false;
  if (order) {
    try {
      UstawPorzadek(order);
      GoTop();
    } catch (...) {
      zamknij();
      throw;
    }
  }
  return true;
}

bool KontekstZbioru::zapytanie(std::string_view query, const Params& params) {
  zamknij();
  const int before = data::SelectedNumber();
  const bool found = Xql(query, params);
  const int now = data::SelectedNumber();
  if (found && now != before && now > 0 && data::AreaAt(now)->isQuery()) {
    area_ = now;
    query_ = true;
  }
  return found;
}

bool KontekstZbioru::nastepny() {
  if (!query_ || !data::AreaAt(area_)) return false;
  data::SelectNumber(area_);
  return data::AreaAt(area_)->queryNext();
}

bool KontekstZbioru::przejmij() {
  const int query = data::CurrentQuery();
  if (query <= 0 || query == area_) return false;
  if (query == previous_) previous_ = data::QueryPrevious(query);
  if (area_) {
    const int own = area_;
    area_ = 0;
    data::CloseArea(own);
    if (query_) data::ForgetQuery(own);
  }
  area_ = query;
  query_ = true;
  data::SelectNumber(query);
  return true;
}

void KontekstZbioru::zamknij() {
  if (area_) {
    const int area = area_;
    area_ = 0;
    data::CloseArea(area);
    if (query_) data::ForgetQuery(area);
    query_ = false;
  }
  przywroc();
}

void KontekstZbioru::przywroc() { data::SelectNumber(data::AreaAt(previous_) ? previous_ : 0); }

KontekstZbioru::~KontekstZbioru() {
  try {
    zamknij();
  } catch (...) {
    // Closing writes the area's pending changes; a failure there was the operation's to report.
  }
}

}  // namespace platform
