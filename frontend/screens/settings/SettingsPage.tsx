// Everything configured once: accounts, the sharia and emotion switches, the
// stock master, backup and restore, and the PIN change. Every change goes to
// the shell at once; there is no save button.
import { useRef } from "react";
import { Download, Upload } from "lucide-react";
import { backupJournal, restoreJournal } from "../../bridge/journalPersistence";
import type { JournalDocument, JournalSettings } from "../../logic/types";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { SecuritySettingsCard } from "../gate/SecuritySettingsCard";
import { CardTitle } from "../widgets/CardTitle";
import { PageHeader } from "../widgets/PageHeader";
import { Switch } from "../widgets/Switch";
import { runBackup, runRestore, type RestoreCommands } from "./restoreFlow";
import { StockMasterCard } from "./StockMasterCard";
import { TradingAccountsEditor } from "./TradingAccountsEditor";

export interface SettingsPageProps {
  data: JournalDocument;
  updateSettings(settings: JournalSettings): void;
  replaceData(document: JournalDocument): void;
  /** Raised by the shell when the first-run dialog sends the user to the accounts. */
  focusAccountToken: number;
}

const COMMANDS: RestoreCommands = { backupJournal, restoreJournal };

type SettingKey = "syariahMode" | "warnNonSyariah" | "requireEmotion";

export function SettingsPage({ data, updateSettings, replaceData, focusAccountToken }: SettingsPageProps) {
  const dialog = useAppDialog();
  // The restore's safety backup is of the journal as it is when that backup is written.
  const latest = useRef(data);
  latest.current = data;

  const settingRow = (key: SettingKey, label: string, explanation: string) => (
    <div className="setting-row">
      <div>
        <b>{label}</b>
        <p>{explanation}</p>
      </div>
      <Switch label={label} checked={data.settings[key]} onChange={(on) => updateSettings({ ...data.settings, [key]: on })} />
    </div>
  );

  return (
    <>
      <PageHeader eyebrow="APPLICATION" title="Pengaturan" />
      <div className="settings-grid">
        <TradingAccountsEditor data={data} replaceData={replaceData} focusToken={focusAccountToken} />
        <section className="card">
          <CardTitle title="Mode Syariah" />
          {settingRow("syariahMode", "Aktifkan mode Syariah", "Tampilkan klasifikasi dan fokus Syariah di seluruh jurnal.")}
          {settingRow("warnNonSyariah", "Peringatan Non-Syariah", "Beri peringatan tanpa memblokir penyimpanan trade.")}
        </section>
        <section className="card">
          <CardTitle title="Kesadaran Emosi" />
          {settingRow(
            "requireEmotion",
            "Emosi wajib diisi",
            "Default aktif. Jika dimatikan, emosi BUY dan SELL menjadi opsional; alasan dan kondisi pasar tetap wajib.",
          )}
        </section>
        <StockMasterCard
          stocks={data.stockMaster}
          metadata={data.stockImportMetadata}
          onReplace={(stockMaster, stockImportMetadata) => replaceData({ ...data, stockMaster, stockImportMetadata })}
          onClear={() => replaceData({ ...data, stockMaster: [], stockImportMetadata: null })}
        />
        <section className="card full">
          <CardTitle title="Backup dan Restore" subtitle="Backup dienkripsi dan memerlukan recovery key saat dipulihkan." />
          <div className="button-row">
            <button type="button" onClick={() => void runBackup(dialog, COMMANDS, latest.current)}>
              <Download size={15} /> Buat Backup
            </button>
            <button type="button" className="secondary" onClick={() => void runRestore(dialog, COMMANDS, () => latest.current, replaceData)}>
              <Upload size={15} /> Restore Backup
            </button>
          </div>
        </section>
        <SecuritySettingsCard />
      </div>
    </>
  );
}
