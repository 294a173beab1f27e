// The bill lines a catalogue import appends to MATERIAL.DBF. The lines of one position share their first four
// fields (position number, GLN, running number, catalogue): the first line writes all its fields and its
// record image is kept, so that each further line of the position starts from that image and writes only
// what differs (kind, article, quantity), with the bytes the field writes give. Internal to common/import.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/import/catalogue/field_numbers.h"
#include "dbf/table.h"

namespace common::import {

class BillLines {
 public:
  // The texts of LPOSNR, ILN, LFDNR and KATALOG.
  using Shared = std::array<std::string_view, 4>;
  struct Line {
    std::string_view kind;     // SCHALTER
    std::string_view article;  // NUMMER
    double quantity = 0;       // MENGE
  };

  // Appends the record of the line (appendBlank, or appendRecord of a kept image when the shared texts are
  // those of the first line kept).
  dbf::Status append(dbf::Table& table, const Shared& shared, const Line& line);
  // Writes the line into the record append made, as putStrings of the texts in the order of kBillFields
  // would; on success quantity holds the status of the number write (putNumber of MENGE).
  dbf::Status put(dbf::Table& table, const FieldNumbers<kBillFields.size()>& fields, const Shared& shared,
                  const Line& line, dbf::Status& quantity);

 private:
  bool keeps(const dbf::Table& table, const Shared& shared) const;

  const dbf::Table* m_table = nullptr;  // the table the images were taken from, nullptr while there are none
  std::array<std::string, 4> m_shared;  // the shared texts of the images
  std::string m_kind;                   // the kind in the images
  uint64_t m_quantityBits = 0;          // the quantity of the first line, bit for bit
  bool m_quantityWritten = false;       // whether putNumber took it into m_image
  std::string m_image;                  // the record of the first line
  std::string m_imageWithoutQuantity;   // the same before its quantity was written
  bool m_fromImage = false;             // the current record started from an image
  bool m_quantityKept = false;          // from m_image, whose quantity is the line's
};

}  // namespace common::import
