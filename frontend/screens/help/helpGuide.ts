// The Help page's guide: eight steps, each leading to the page it describes,
// and the frequently asked questions.
import type { PageId } from "../shell/navigation";

export interface HelpGuideStep {
  number: string;
  title: string;
  summary: string;
  steps: string[];
  page: PageId;
  action: string;
}

export const HELP_GUIDE_STEPS: readonly HelpGuideStep[] = [
  {
    number: "01",
    title: "Siapkan aplikasi",
    summary: "Atur akun trading, modal, fee broker, Kesadaran Emosi, mode Syariah, dan master saham.",
    page: "settings",
    action: "Buka Pengaturan",
    steps: [
      "Buka Pengaturan, lalu isi Akun Trading: nama akun, broker/sekuritas, jenis akun, label RDN bila perlu, modal awal, serta estimasi persen fee BUY dan SELL.",
      "Tandai akun aktif/nonaktif untuk mengatur akun yang dipakai. Akun default dipakai otomatis saat membuat Trading Plan atau trade baru.",
      "Biarkan Emosi wajib diisi tetap aktif untuk mendapatkan analisis psikologi yang lebih bermakna.",
      "Aktifkan Mode Syariah bila diperlukan. Impor CSV master saham DES agar autocomplete dan peringatan klasifikasi bekerja.",
      "Pada transaksi aktual, masukkan nominal fee Rupiah dari broker. Persentase hanya membantu estimasi dan setiap perubahan Pengaturan disimpan otomatis.",
    ],
  },
  {
    number: "02",
    title: "Atur Disiplin",
    summary: "Pisahkan pengingat pribadi dari aturan sistem yang terukur.",
    page: "rules",
    action: "Buka Disiplin",
    steps: [
      "Tab My Rules berisi aturan pribadi atau psikologis yang bebas Anda tulis sebagai pengingat.",
      "Tab Disiplin Sistem berisi aturan terukur seperti stop loss, batas risiko, posisi aktif, dan modal di posisi terbuka.",
      "Disiplin Sistem hanya memberi peringatan berbasis data jurnal. Corvinalis tidak membaca harga live, tidak memberi sinyal, dan tidak mengeksekusi order.",
    ],
  },
  {
    number: "03",
    title: "Buat Trading Plan",
    summary: "Susun rencana entry, target, stop loss, dan batas risiko sebelum masuk posisi.",
    page: "plans",
    action: "Buka Trading Plan",
    steps: [
      "Buka Trading Plan dan buat plan baru. Plan DRAFT dapat disimpan meskipun datanya belum lengkap.",
      "Agar menjadi READY, lengkapi saham, entry range, TP1, stop loss, gaya, setup, thesis, kondisi market, dan batas risiko.",
      "Periksa rekomendasi lot, nilai posisi, potensi rugi, rasio risiko/imbal hasil, dan peringatan Disiplin Sistem sebelum menyimpan.",
      "Klik Eksekusi pada plan READY untuk membuka form BUY. Emosi dan harga aktual baru diisi saat eksekusi.",
    ],
  },
  {
    number: "04",
    title: "Catat transaksi BUY",
    summary: "Rekam keputusan masuk beserta alasan, emosi, dan kondisi pasar saat itu.",
    page: "journal",
    action: "Buka Jurnal Trade",
    steps: [
      "BUY dapat dibuat dari Trading Plan atau langsung melalui tombol Trade Baru. Jika langsung dari Jurnal, aplikasi akan mengingatkan untuk membuat Trading Plan terlebih dahulu.",
      "Isi tanggal, harga, lot, fee BUY aktual dalam Rupiah, gaya trading, setup, stop loss, target, alasan BUY, emosi, dan kondisi market.",
      "Jika BUY berasal dari Trading Plan, identitas saham dikunci agar relasi plan dan trade tetap bersih.",
      "Setelah tersimpan, posisi tampil sebagai OPEN di Dashboard dan Jurnal Trade.",
    ],
  },
  {
    number: "05",
    title: "Jual sebagian atau seluruh posisi",
    summary: "Satu BUY dapat memiliki satu atau beberapa transaksi SELL.",
    page: "journal",
    action: "Lihat Posisi",
    steps: [
      "Lihat card Posisi Aktif di bagian atas Jurnal Trade untuk memantau total lot, lot terjual, sisa lot, rata-rata harga, dan realized P&L.",
      "Klik Jual pada posisi OPEN atau tombol SELL di card Posisi Aktif. Aplikasi menampilkan lot yang masih tersedia.",
      "Masukkan lot yang dijual untuk partial sell, atau klik Jual Semua untuk menutup seluruh sisa posisi.",
      "SELL agregat memakai FIFO dan dapat membagi transaksi ke beberapa BUY. Setiap SELL menyimpan harga, fee aktual Rupiah, emosi, alasan SELL, dan kondisi market secara terpisah.",
      "Gunakan tombol SELL pada tabel untuk melihat, mengedit, atau menghapus riwayat exit. Posisi menjadi CLOSED setelah seluruh lot terjual.",
    ],
  },
  {
    number: "06",
    title: "Lakukan evaluasi pasca exit",
    summary: "Evaluasi disiplin setelah seluruh posisi selesai dijual.",
    page: "journal",
    action: "Buka Jurnal Trade",
    steps: [
      "Pada trade CLOSED, klik tombol Evaluasi di dekat tombol hapus.",
      "Nilai apakah setup valid dan apakah trading plan diikuti.",
      "Catat kesalahan seperti FOMO, masuk terlalu awal, tidak menunggu breakout, atau terlambat cut loss.",
      "Tuliskan lesson learned yang konkret agar dapat diterapkan pada trade berikutnya.",
    ],
  },
  {
    number: "07",
    title: "Baca statistik dan emosi",
    summary: "Gunakan data jurnal untuk menemukan pola performa dan perilaku.",
    page: "statistics",
    action: "Buka Statistik",
    steps: [
      "Dashboard merangkum modal, realized P&L, posisi OPEN, trade yang perlu evaluasi, win rate, equity curve, dan insight emosi.",
      "Klik card posisi OPEN atau perlu evaluasi di Dashboard untuk langsung membuka Jurnal Trade dengan filter yang sesuai.",
      "Statistik menampilkan faktor profit, rata-rata menang/rugi, return, serta performa setiap emosi BUY dan SELL.",
      "Analisis BUY memakai posisi yang sudah CLOSED. Analisis SELL memperlakukan setiap transaksi exit sebagai satu sampel.",
      "Semakin konsisten alasan dan emosi dicatat, semakin berguna hasil analisisnya.",
    ],
  },
  {
    number: "08",
    title: "Filter dan ekspor laporan",
    summary: "Tinjau trade tertentu lalu buat laporan PDF atau CSV.",
    page: "reports",
    action: "Buka Laporan",
    steps: [
      "Gunakan filter tanggal, saham, status, gaya, setup, emosi, dan status DES pada menu Laporan.",
      "PDF mengikuti data hasil filter.",
      "Periksa filter aktif sebelum mengekspor agar laporan berisi data yang diinginkan.",
    ],
  },
];

export const HELP_QUESTIONS: readonly { question: string; answer: string }[] = [
  {
    question: "Apakah harus selalu membuat Trading Plan?",
    answer: "Tidak. Trade dapat dibuat langsung dari Jurnal Trade, tetapi Trading Plan membantu menjaga keputusan BUY tetap sesuai rencana awal.",
  },
  {
    question: "Kapan trade dianggap selesai?",
    answer: "Trade menjadi CLOSED setelah seluruh lot BUY terjual. Evaluasi pasca exit baru tersedia setelah posisi benar-benar selesai.",
  },
  {
    question: "Apa beda My Rules dan Disiplin Sistem?",
    answer: "My Rules adalah pengingat bebas dari user. Disiplin Sistem adalah aturan terukur dari data jurnal, seperti stop loss, risiko, dan posisi aktif. Keduanya tetap bersifat jurnal, bukan sinyal transaksi live.",
  },
  {
    question: "Mengapa statistik emosi belum muncul?",
    answer: "Analisis membutuhkan trade CLOSED dan data emosi. Beberapa sampel diperlukan sebelum pola dapat dinilai dengan lebih baik.",
  },
  {
    question: "Apakah aplikasi memerlukan internet?",
    answer: "Pencatatan jurnal dapat digunakan offline.",
  },
  {
    question: "Bagaimana menjaga data tetap aman?",
    answer: "Data jurnal disimpan otomatis dan terenkripsi di komputer. Gunakan PIN, simpan recovery key, dan buat backup terenkripsi secara berkala dari Pengaturan.",
  },
];
