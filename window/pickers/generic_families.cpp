// Reads the family-to-generic aliases of fontconfig's configuration files. Asking fontconfig to
// substitute each face name costs about 0.1 ms a face with a full configuration, which a
// thousand faces cannot afford; the aliases themselves are a few hundred lines of XML.
#include "generic_families.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kx::pickers {
namespace {

using Map = std::unordered_map<std::u16string, Generic>;

// fontconfig compares family names ignoring case and blanks.
std::u16string key_of(const QString &name) {
  // Used both for storing and for looking up, so "Noto Sans" and "notosans" meet at the same key.
  QString k = name.toCaseFolded();
  k.remove(QLatin1Char(' '));
  return k.toStdU16String();
}

// Emoji and math count as recognised and give kOther, which stops the search for a face; kNone
// means the name is not a generic and the search goes on.
Generic generic_named(const QString &name) {
  const QString n = name.trimmed().toLower();
  if (n == u"serif") return Generic::kSerif;
  if (n == u"sans-serif" || n == u"sans" || n == u"system-ui") return Generic::kSansSerif;
  if (n == u"monospace" || n == u"mono") return Generic::kMonospace;
  if (n == u"cursive") return Generic::kCursive;
  if (n == u"fantasy") return Generic::kFantasy;
  if (n == u"emoji" || n == u"math") return Generic::kOther;
  return Generic::kNone;
}

// <alias><family>Face</family><prefer|accept|default><family>generic</family>...</alias>: the
// first generic named for a face wins, as the earliest rule does in fontconfig.
void read_aliases(QXmlStreamReader &xml, Map &map) {
  // Depth tells the two kinds of family element apart. With the alias at depth 2, a family
  // directly inside it returns to depth 2 and is a subject; one inside prefer returns to depth 3
  // and is a candidate generic.
  int depth = 0, alias_depth = -1;
  bool in_target = false;
  std::vector<QString> subjects;
  Generic found = Generic::kNone;
  // Malformed XML also ends the loop, and aliases stored up to that point stay in the map.
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const auto name = xml.name();
      if (name == u"alias") {
        alias_depth = depth;
        subjects.clear();
        found = Generic::kNone;
      } else if (alias_depth >= 0 && name == u"family") {
        const QString text = xml.readElementText();
        --depth;  // readElementText consumed the end element
        if (depth == alias_depth) {
          subjects.push_back(text);
        } else if (in_target && found == Generic::kNone) {
          // An ordinary face name leaves found at kNone, so a prefer list of "DejaVu Sans" and
          // "sans-serif" still gives kSansSerif.
          found = generic_named(text);
        }
      } else if (alias_depth >= 0 &&
                 (name == u"prefer" || name == u"accept" || name == u"default")) {
        in_target = true;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      const auto name = xml.name();
      if (name == u"alias" && depth == alias_depth) {
        // emplace leaves an existing key alone, so the first alias for a face wins, across files
        // too, as they share one map.
        if (found != Generic::kNone)
          for (const QString &s : subjects) map.emplace(key_of(s), found);
        alias_depth = -1;
      } else if (name == u"prefer" || name == u"accept" || name == u"default") {
        in_target = false;
      }
      --depth;
    }
  }
}

bool assigns_families(const QString &path) {
  // fontconfig's numbering: files 40-49 map families to generic names.
  const QString base = path.section(QLatin1Char('/'), -1);
  // Accepts "45-latin.conf" but not "50-user.conf". The length test comes first so that the
  // indexing stays in bounds.
  return base.size() > 3 && base[0] == u'4' && base[1].isDigit() && base[2] == u'-';
}

std::shared_ptr<const Map> map_for(FcConfig *config) {
  std::vector<QString> files;
  if (FcStrList *list = FcConfigGetConfigFiles(config)) {
    while (FcChar8 *f = FcStrListNext(list)) {
      const QString path = QString::fromUtf8(reinterpret_cast<const char *>(f));
      if (assigns_families(path)) files.push_back(path);
    }
    FcStrListDone(list);
  }
  // The cache is shared by all threads and guarded by the lock. It is keyed on the list of paths,
  // not on file contents, and holds one map at a time.
  static std::mutex lock;
  static std::vector<QString> cached_files;
  static std::shared_ptr<const Map> cached;
  std::lock_guard<std::mutex> hold(lock);
  // Callers share ownership, so a map still in use survives when another configuration replaces
  // the cached one.
  if (cached && cached_files == files) return cached;
  auto map = std::make_shared<Map>();
  for (const QString &path : files) {
    QFile file(path);
    // A file that cannot be opened is skipped and the rest still count.
    if (!file.open(QIODevice::ReadOnly)) continue;
    QXmlStreamReader xml(&file);
    read_aliases(xml, *map);
  }
  cached_files = files;
  cached = map;
  return cached;
}

Generic lookup(const Map &map, const std::u16string &family) {
  const auto it = map.find(key_of(QString::fromStdU16String(family)));
  return it == map.end() ? Generic::kNone : it->second;
}

}  // namespace

Generic generic_family_of(FcConfig *config, const std::u16string &family) {
  if (config == nullptr) config = FcConfigGetCurrent();
  // The temporary shared pointer lives until the full expression ends, so the map outlasts the
  // lookup.
  return lookup(*map_for(config), family);
}

// Goes around both the cache and the file-number test, so the text is parsed afresh on each call.
Generic generic_in_config_text(const std::string &xml_text, const std::u16string &family) {
  Map map;
  QXmlStreamReader xml(QByteArray::fromStdString(xml_text));
  read_aliases(xml, map);
  return lookup(map, family);
}

}  // namespace kx::pickers
