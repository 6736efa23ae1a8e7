// "Master Saham & DES": the active snapshot's summary, the template, the CSV
// import with its preview, and removal. A chosen file changes nothing until
// "Ganti Snapshot Aktif".
import { useRef, useState } from "react";
import { Download, Trash2, Upload } from "lucide-react";
import { downloadText } from "../../bridge/download";
import {
  canReplaceStockMaster,
  importStockMaster,
  STOCK_MASTER_TEMPLATE_FILE_NAME,
  STOCK_MASTER_TEMPLATE_TYPE,
  stockMasterTemplateText,
  type StockImportResult,
} from "../../logic/stockMaster";
import type { StockImportMetadata, StockMasterEntry } from "../../logic/types";
import { formatNumber } from "../../logic/format";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { CardTitle } from "../widgets/CardTitle";

export interface StockMasterCardProps {
  stocks: StockMasterEntry[];
  metadata: StockImportMetadata | null;
  onReplace(entries: StockMasterEntry[], metadata: StockImportMetadata): void;
  onClear(): void;
}

const UNREADABLE = "CSV tidak dapat dibaca.";
const SHOWN_INVALID_ROWS = 5;

function messageOf(reason: unknown): string {
  return reason instanceof Error && reason.message !== "" ? reason.message : UNREADABLE;
}

function SummaryBox({ label, value, className }: { label: string; value: string; className?: string }) {
  return (
    <div className={className}>
      {label}
      <b>{value}</b>
    </div>
  );
}

export function StockMasterCard({ stocks, metadata, onReplace, onClear }: StockMasterCardProps) {
  const dialog = useAppDialog();
  const fileInput = useRef<HTMLInputElement>(null);
  const [preview, setPreview] = useState<StockImportResult | null>(null);
  const [error, setError] = useState("");

  const importFile = async (file: File) => {
    try {
      const outcome = importStockMaster(await file.text(), file.name);
      if (outcome.ok) {
        setPreview(outcome.result);
        setError("");
      } else {
        setPreview(null);
        setError(outcome.error || UNREADABLE);
      }
    } catch (reason) {
      setPreview(null);
      setError(messageOf(reason));
    }
  };

  const clear = async () => {
    const confirmed = await dialog.confirm({
      title: "Hapus Master Saham",
      message: "Hapus seluruh master saham aktif? Trade dan plan lama tidak berubah.",
      kind: "danger",
      confirmLabel: "Hapus Master",
    });
    if (confirmed) onClear();
  };

  return (
    <section className="card full stock-master-card">
      <CardTitle title="Master Saham & DES" subtitle="Offline snapshot untuk autocomplete dan validasi Syariah" />
      {metadata ? (
        <div className="stock-master-summary">
          <SummaryBox label="Snapshot" value={metadata.desPeriod || "-"} />
          <SummaryBox label="Total" value={formatNumber(metadata.totalCount)} />
          <SummaryBox label="Syariah" value={formatNumber(metadata.syariahCount)} className="gain" />
          <SummaryBox label="Non-Syariah" value={formatNumber(metadata.nonSyariahCount)} className="loss" />
          <SummaryBox label="Unknown" value={formatNumber(metadata.unknownCount)} />
          <SummaryBox label="File" value={metadata.fileName} />
        </div>
      ) : (
        <div className="stock-master-empty">
          Belum ada master saham. Mode Syariah akan memperlakukan saham sebagai UNKNOWN sampai CSV diimpor.
        </div>
      )}
      <div className="button-row stock-master-actions">
        <button type="button" className="secondary" onClick={() => downloadText(stockMasterTemplateText(), STOCK_MASTER_TEMPLATE_TYPE, STOCK_MASTER_TEMPLATE_FILE_NAME)}>
          <Download size={15} /> Unduh Template CSV
        </button>
        <button type="button" onClick={() => fileInput.current?.click()}>
          <Upload size={15} /> Impor CSV
        </button>
        {stocks.length > 0 && (
          <button type="button" className="secondary danger-outline" onClick={() => void clear()}>
            <Trash2 size={15} /> Hapus Master
          </button>
        )}
        <input
          ref={fileInput}
          type="file"
          accept=".csv,text/csv"
          hidden
          aria-label="File CSV master saham"
          onChange={(event) => {
            const input = event.currentTarget;
            const file = input.files?.[0];
            // Cleared so that choosing the same file again is a new choice.
            input.value = "";
            if (file !== undefined) void importFile(file);
          }}
        />
      </div>
      {error !== "" && (
        <div className="validation-summary" role="alert">
          {error}
        </div>
      )}
      {preview && (
        <ImportPreview
          result={preview}
          onCancel={() => setPreview(null)}
          onReplace={() => {
            onReplace(preview.entries, preview.metadata);
            setPreview(null);
          }}
        />
      )}
    </section>
  );
}

function ImportPreview({ result, onCancel, onReplace }: { result: StockImportResult; onCancel(): void; onReplace(): void }) {
  const { metadata, duplicateCodes, invalidRows } = result;
  const hasIssues = duplicateCodes.length > 0 || invalidRows.length > 0;
  return (
    <div className="import-preview" aria-label="Preview Impor">
      <CardTitle title="Preview Impor" subtitle="Data aktif belum berubah" />
      <div className="stock-master-summary">
        <SummaryBox label="Valid" value={formatNumber(metadata.totalCount)} />
        <SummaryBox label="Syariah" value={formatNumber(metadata.syariahCount)} className="gain" />
        <SummaryBox label="Non-Syariah" value={formatNumber(metadata.nonSyariahCount)} className="loss" />
        <SummaryBox label="Unknown" value={formatNumber(metadata.unknownCount)} />
        <SummaryBox label="Duplikat" value={formatNumber(duplicateCodes.length)} />
        <SummaryBox label="Invalid" value={formatNumber(invalidRows.length)} />
      </div>
      {hasIssues && (
        <div className="import-issues">
          <p>
            Perbaiki issue berikut sebelum mengganti snapshot aktif. Corvinalis tidak melakukan import parsial agar master saham tetap
            lengkap.
          </p>
          {duplicateCodes.length > 0 && <p>Duplikat dibuang: {duplicateCodes.join(", ")}</p>}
          {invalidRows.slice(0, SHOWN_INVALID_ROWS).map((row) => (
            <p key={row.row}>
              Baris {row.row}: {row.reason}
            </p>
          ))}
        </div>
      )}
      <div className="button-row">
        <button type="button" className="secondary" onClick={onCancel}>
          Batal
        </button>
        <button type="button" disabled={!canReplaceStockMaster(result)} onClick={onReplace}>
          Ganti Snapshot Aktif
        </button>
      </div>
    </div>
  );
}
