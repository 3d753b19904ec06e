// The shared state blocks: one instance each, reached by name (KOUNT.IREC7, LOGIC.LSTART).
// Member initializers hold only the starting values; per-unit values are set by SETUP.
#pragma once

#include <cstdint>

#include "common/chars.hpp"
#include "common/records.hpp"

// Capacities of the fixed tables.
namespace CAP {
inline constexpr int NAMES = 4000;      // CNAME, CPARAM
inline constexpr int DIMS = 1000;       // CDIM
inline constexpr int SUBPROGS = 1000;   // CSUBTB
inline constexpr int EXTERNALS = 1000;  // CEXTNL
inline constexpr int LABELS = 1000;     // ISNUM
inline constexpr int INTCONSTS = 2000;  // ICONIT
inline constexpr int REALCONSTS = 4000; // FCONFT, JCONFT
inline constexpr int COMMONS = 200;     // COMTBL
inline constexpr int STRUCTS = 1000;    // CSTR, CRECTB, CVARST
inline constexpr int UNITS = 100;       // IOUTC, COUTV
inline constexpr int DEPTH = 20;        // STRUCTURE, UNION and INCLUDE nesting
inline constexpr int SPANS = 100;       // ICONTL: the initial record and 99 continuations
inline constexpr int STMTLEN = 6606;    // CSTMT: 72 + 99 x 66
inline constexpr int RECLEN = 132;      // widest source record
inline constexpr int ISNLIST = 1000;    // PDATA.ISNW
inline constexpr int INTRINSICS = 143;  // FUNTBL
inline constexpr int SOURCES = 10;      // CFILEB
} // namespace CAP

struct KountBlock {
  std::int32_t ICALKT = 0, ICOMKT = 0, ICONF = 0, ICONI = 0, ICONT = 0, IEXTNL = 0, JDIM = 0,
               ILIT = 0, INAME = 0, IOUTNC = 0, IOUTNV = 0, IP = 0, IPAGE = 0, IPGNME = 0,
               IRECD = 0;
  std::int32_t IREC0 = 0, IREC1 = 0, IREC2 = 0, IREC3 = 0, IREC4 = 0, IREC5 = 0, IREC6 = 0,
               IREC7 = 0, IREC8 = 0, IREC9 = 0, IREC10 = 0, IREC11 = 0, IREC12 = 0;
  std::int32_t ISN = 0;
  Ints<CAP::DEPTH, std::int16_t> ISRECL;
  std::int32_t ISTRUC = 0, ISUBTB = 0, IUNION = 0, JINCL = 0, JSNA = 0, JSTRUC = 0, JUNION = 0,
               MNUM = 0, NARGS = 0, NARGM = 0, NCOLS = 0, NLINE = 0, NLINES = 0, NMELEN = 0,
               NVARST = 0;
};

struct LogicBlock {
  bool LTRUE = true, LFALSE = false;
  bool LEXEC = false, LSTART = false, LINCL = false, LWR = false, LEND = false, LENDS = false,
       LZEND = false, LFOR = false, LGLOBL = false, LTEST = false, LCALL = false, LFORCE = false,
       LPARAM = false, LPAREN = false, LREC = false, LSNUM = false, LSTRUC = false, LNONE = false;
  bool LBIT = true, L = false;
  bool LPROG = false, LSTMT = false, LEOF = false, LAPOS = false, LINCLM = false;
};

struct WerkBlock {
  std::int32_t KF = 0, KB = 0, KC = 0, KD = 0, KE = 0, NA = 0, K = 0, INPUT = 0, IEOF = 0,
               ISPLIT = 0, KISN = 0, KSNA = 0, KI = 0;
  std::int16_t I2WK1 = 0;
  std::int32_t I4WK1 = 0;
  double FP = 0.0;
  Chars<8> CBLANK{"        "};
  Chars<92> CLITWK;
  Chars<8> CWK8;
  std::int32_t I = 0, IA = 0, IB = 0, IC = 0, J = 0, JA = 0, JB = 0, JC = 0, KA = 0, NB = 0;
};

struct StateBlock {
  Chars<52> CBLK52{"                                                    "};
  Chars<CAP::RECLEN> CREC;
  CharTable<CAP::DEPTH, CAP::RECLEN> CSREC;
  Chars<CAP::STMTLEN> CSTMT;
  // CSTMT holds blanks alone beyond this position; it starts at the end of the buffer (NUL
  // bytes then). The reader blanks the buffer only this far for a new statement and sets it to
  // the end of the records it assembles, never below NCOLS. Every other step writes anything
  // but blanks only within CSTMT(1:KB) or over text that stands there, except where the
  // analysis lengthens the statement (a Hollerith field that grows, the pseudo-names of a
  // CALL's literals): those steps note their new end through noteStatementText.
  std::int32_t cstmtUsed = CAP::STMTLEN;
  Chars<52> CWORK;
  Chars<32> CWK32;
  Chars<68> CWK68;
};

struct FilesBlock {
  Chars<8> CFCALL{"CALL.XXX"}, CFCOMM{"COMM.XXX"}, CFEQUI{"EQUI.XXX"}, CFFUNT{"FUNT.XXX"},
      CFIUNT{"IUNT.XXX"}, CFCLEN{"CLEN.XXX"}, CFMESS{"MESS.LST"}, CFSLIT{"SLIT.XXX"},
      CFSUBP{"SUNP.XXX"}, CFSNUM{"SNUM.XXX"}, CFVNME{"VNME.XXX"};
};

struct InfileBlock {
  std::int32_t JFILES = 0;
  CharTable<CAP::SOURCES, 80> CFILEB;
};

struct SymbolBlock {
  char CAMP = '&', CAPOS = '\'', CAPOSD = '"', CASTER = '*', CBAR = '|', CBSLAS = '\\', CCR = '\r',
       CDASH = '-', CDOL = '$', CDOT = '.', CEQ = '=', CEXCL = '!', CLBRAK = '[', CLF = '\n',
       CLPAR = '(', CMINUS = '-', COLON = ':', COMMA = ',', CPERC = '%', CPLUS = '+', CQUES = '?',
       CRBRAK = ']', CRPAR = ')', CSLASH = '/', CSHARP = '#', CSYMCD = '\xCD', CSYMCE = '\xCE',
       CSYMCF = '\xCF', CUNDER = '_';
};

struct AsciiBlock {
  std::int16_t ICAPS = 32, ICTN = 64, IDTN = 48, IDXA = 1, IDXB = 2, IDXC = 3, IDXD = 4, IDXE = 1,
               IDXF = 2;
};

// The fields of the report heading's format PDATA.CFMTH.
namespace HEADING {
inline constexpr int CARRIAGE = 3;        // the carriage control of the heading line
inline constexpr Field UNIT_NAME{64, 95}; // the program-unit name
} // namespace HEADING

struct PdataBlock {
  Chars<111> CFMTH{"('1F O R T R A N  C R O S S  R E F E R E N C E  L I S T I N G: "
                   "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX',08X,'PAGE',I5)"};
  Chars<32> CPGNME;
  // Sort keys of DSORT and MSORT, key k = 1..5.
  Ints<5> ISTART, IFLEN;
  Chars<5> CTYPE;
  Ints<5, bool> LASC;
  Ints<CAP::ISNLIST> ISNW;
};

struct TablesBlock {
  CharTable<CAP::NAMES, 52> CNAME;
  CharTable<CAP::NAMES, 52> CPARAM;
  CharTable<CAP::DIMS, 104> CDIM; // 26 words: name 1-8, length, count, extents, bounds, ...
  CharTable<27, 8> CIMPL;
  CharTable<CAP::SUBPROGS, 56> CSUBTB;
  CharTable<CAP::EXTERNALS, 32> CEXTNL;
  Ints2<2, CAP::LABELS> ISNUM;     // (label, ISN), plain
  Ints2<2, CAP::INTCONSTS> ICONIT; // (value, ISN + 128)
  Ints<CAP::REALCONSTS, double> FCONFT;
  Ints<CAP::REALCONSTS> JCONFT;
  CharTable<CAP::COMMONS, 40> COMTBL;
  CharTable<CAP::STRUCTS, 36> CSTR;
  CharTable<CAP::STRUCTS, 68> CRECTB;
  CharTable<CAP::STRUCTS, 72> CVARST;
  Ints<CAP::UNITS> IOUTC;
  CharTable<CAP::UNITS, 32> COUTV;
  CharTable<CAP::DEPTH, 36> CSTRNM;
  Ints<CAP::DEPTH> JSTR;
  CharTable<CAP::DEPTH, 80> CIFILE;
  Ints2<2, CAP::SPANS> ICONTL; // (first, last) buffer position of each record of the statement
};

struct CheckBlock {
  CharTable<CAP::INTRINSICS, 35> FUNTBL;
  Chars<1496> CDEF;
  Chars<1496> CDEFS;
  Chars<1532> CUSE;
  std::int32_t ILITCT = 0; // literals extracted from the current statement
};

struct MusBlock {
  Ints<CAP::DEPTH> JMAP;
  Ints2<CAP::DEPTH, CAP::DEPTH> MAPLEN; // (union depth, map number)
};

struct ArgBlock {
  std::int32_t ID = 0;
  bool LBB = false, L1 = false, L2 = false, L3 = false, L4 = false, LA = false;
};

inline KountBlock KOUNT;
inline LogicBlock LOGIC;
inline WerkBlock WERK;
inline StateBlock STATE;
inline FilesBlock FILES;
inline InfileBlock INFILE;
inline constexpr SymbolBlock SYMBOL{};
inline constexpr AsciiBlock ASCII{};
inline PdataBlock PDATA;
inline TablesBlock TABLES;
inline CheckBlock CHECK;
inline MusBlock MUS;
inline ArgBlock ARG;

// The statement's text may now stand as far as position last: CSTMT beyond the larger of last
// and the end noted before is blank.
inline void noteStatementText(int last) {
  if (last > STATE.cstmtUsed)
    STATE.cstmtUsed = last;
}

namespace qaldo {
// Puts every shared block, and every routine's private state registered below, back to its
// starting values, so that each test and each fuzz input starts clean.
void resetAllState();

// A routine that keeps private state between calls registers how to reset it:
//   static qaldo::ResetHook hook{[] { lastIsn = 0; }};
struct ResetHook {
  explicit ResetHook(void (*fn)());
};
} // namespace qaldo
